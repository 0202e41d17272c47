// The watch of the PDF core's syntax problems sees those of its own thread only: the pages
// printed ahead read the same file on other threads meanwhile.
#include "converter/pdf/error_watch.h"

#include <Error.h>
#include <GlobalParams.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

TEST(PdfErrorWatch, SeesTheProblemsOfItsOwnThreadOnly)
{
    globalParams = std::make_unique<GlobalParams>();
    globalParams->setErrQuiet(true);
    CPdfErrorWatch watch;
    std::thread([] { error(errSyntaxError, -1, "elsewhere"); }).join();
    EXPECT_FALSE(watch.SawSyntaxError());
    error(errIO, -1, "not a syntax problem");
    EXPECT_FALSE(watch.SawSyntaxError());
    error(errSyntaxWarning, -1, "here");
    EXPECT_TRUE(watch.SawSyntaxError());
    globalParams.reset();
}

} // namespace
