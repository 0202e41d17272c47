/*
 * Maps each PdfOpenProblem to the clause shown after "does not open: "; None, Damaged and any
 * unlisted value fall through to "it is damaged".
 */
#include "app/core/open_problem_words.h"

std::string WhyItDoesNotOpen(PdfOpenProblem problem)
{
    switch (problem) {
    case PdfOpenProblem::Missing: return "it does not exist";
    case PdfOpenProblem::Folder: return "it is a folder";
    case PdfOpenProblem::Empty: return "it is empty";
    case PdfOpenProblem::Unreadable: return "it cannot be read";
    case PdfOpenProblem::NeedsPassword: return "it needs a password";
    case PdfOpenProblem::WrongPassword: return "the password is wrong";
    case PdfOpenProblem::NotPdf: return "it is not a PDF file";
    case PdfOpenProblem::None:
    case PdfOpenProblem::Damaged: break;
    }
    return "it is damaged";
}
