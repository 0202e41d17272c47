/*
 * Tests CDocxPackage, which is opened on a target path, given parts from strings or files and the
 * relationships between them, and then written out by Close. Each written package is read back
 * through DocxReader and XmlPart. The checks cover the order of its entries, its content types,
 * its relationship parts and their ids, and that two identical packages give identical bytes. The
 * last tests check that a failed or abandoned package leaves the target path as it was and no
 * other file in the folder, and that Open itself reports a folder that cannot be written.
 */
#include "tests/support/docx_reader.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"
#include "xml2rtf/docx/names.h"
#include "xml2rtf/docx/package.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Compared byte for byte after reading back, so the package must store a document part unchanged.
constexpr const char* kDocument = "<?xml version=\"1.0\"?><w:document xmlns:w=\"x\"/>";

class DocxPackageTest : public ::testing::Test {
protected:
    // Each test gets a fresh fixture and so a folder of its own, which lets FolderNames see every
    // file a package left behind.
    TempFolder m_folder{"docx-package"};

    // A document part, a picture from a file and a link.
    bool WriteSample(const std::string& path)
    {
        // The picture only needs known bytes; it is stored uncompressed and must come back exactly
        // as written.
        const std::string picture = m_folder.Write("p.jpeg", "\xff\xd8 not much of a picture");
        CDocxPackage package;
        if (!package.Open(path))
            return false;
        package.AddPart(docx::kDocumentPart, docx::kDocumentType, kDocument);
        package.AddFilePart("word/media/image1.jpeg", docx::kJpegType, picture, CDocxPackage::Packing::kStore);
        package.Relate("", docx::kOfficeDocumentRelationship, docx::kDocumentPart);
        package.Relate(docx::kDocumentPart, docx::kImageRelationship, "media/image1.jpeg");
        package.Relate(docx::kDocumentPart, docx::kHyperlinkRelationship, "https://example.org/?a=1&b=2", true);
        // The result of Close is what tells success; a file part whose source cannot be read shows
        // up only here, as the failure test shows.
        return package.Close();
    }

    std::vector<std::string> FolderNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder.Path()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order; sorting makes the comparison stable.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DocxPackageTest, ContentTypesComeFirstAndNameEveryPart)
{
    const std::string path = m_folder / "a.docx";
    ASSERT_TRUE(WriteSample(path));
    DocxReader docx(path);
    ASSERT_TRUE(docx.IsOpen());
    // Content types come first, then the parts in the order they were added, then the package's
    // relationships and then the document's.
    EXPECT_EQ(docx.Names(), (std::vector<std::string>{"[Content_Types].xml", "word/document.xml",
                                                        "word/media/image1.jpeg", "_rels/.rels",
                                                        "word/_rels/document.xml.rels"}));
    XmlPart types(*docx.Read("[Content_Types].xml"));
    ASSERT_TRUE(types.WellFormed());
    // The rels and jpeg extensions get Default entries, while the document part gets an Override
    // keyed by its part name.
    EXPECT_EQ(types.Value("//ct:Default[@Extension='rels']/@ContentType"),
              "application/vnd.openxmlformats-package.relationships+xml");
    EXPECT_EQ(types.Value("//ct:Default[@Extension='jpeg']/@ContentType"), "image/jpeg");
    EXPECT_EQ(types.Value("//ct:Override[@PartName='/word/document.xml']/@ContentType"), docx::kDocumentType);
    EXPECT_EQ(docx.Read("word/media/image1.jpeg"), "\xff\xd8 not much of a picture");
    EXPECT_EQ(docx.Read("word/document.xml"), kDocument);
}

TEST_F(DocxPackageTest, RelationshipsOfThePackageAndOfTheDocument)
{
    const std::string path = m_folder / "a.docx";
    ASSERT_TRUE(WriteSample(path));
    DocxReader docx(path);
    XmlPart package(*docx.Read("_rels/.rels"));
    // Ids are numbered per relationships part from rId1 in the order of Relate calls, so the
    // document's first relationship is rId1 again.
    EXPECT_EQ(package.Value("//rel:Relationship[@Id='rId1']/@Target"), "word/document.xml");
    XmlPart document(*docx.Read("word/_rels/document.xml.rels"));
    EXPECT_EQ(document.Value("//rel:Relationship[@Id='rId1']/@Target"), "media/image1.jpeg");
    EXPECT_EQ(document.Value("//rel:Relationship[@Id='rId1']/@TargetMode"), "");
    // Only the link, related as external, gets TargetMode External, and its ampersand survives
    // escaping.
    EXPECT_EQ(document.Value("//rel:Relationship[@Id='rId2']/@Target"), "https://example.org/?a=1&b=2");
    EXPECT_EQ(document.Value("//rel:Relationship[@Id='rId2']/@TargetMode"), "External");
    // The relationships part of a source sits in a _rels folder beside it, with .rels appended to
    // its name; the empty source, the package itself, maps to the root one.
    EXPECT_EQ(CDocxPackage::RelationshipsPartOf(""), "_rels/.rels");
    EXPECT_EQ(CDocxPackage::RelationshipsPartOf("word/document.xml"), "word/_rels/document.xml.rels");
}

TEST_F(DocxPackageTest, TheSameDocumentGivesTheSameBytes)
{
    ASSERT_TRUE(WriteSample(m_folder / "a.docx"));
    ASSERT_TRUE(WriteSample(m_folder / "b.docx"));
    // Two packages written one after the other must match byte for byte, which the fixed entry
    // time read back below allows: its year is 1980, the first year a zip entry's date can hold.
    EXPECT_EQ(ReadBytes(m_folder / "a.docx"), ReadBytes(m_folder / "b.docx"));
    DocxReader docx(m_folder / "a.docx");
    const std::optional<time_t> time = docx.ModificationTime("word/document.xml");
    ASSERT_TRUE(time);
    struct tm local;
    // The year is taken after converting with localtime_r, in the local time zone.
    localtime_r(&*time, &local);
    EXPECT_EQ(local.tm_year + 1900, 1980);
}

TEST_F(DocxPackageTest, AFailedPackageLeavesWhatStoodThereAndNothingElse)
{
    // An earlier file already stands at the path before the package is opened on it.
    const std::string path = m_folder.Write("a.docx", "the earlier document");
    {
        CDocxPackage package;
        ASSERT_TRUE(package.Open(path));
        package.AddPart(docx::kDocumentPart, docx::kDocumentType, kDocument);
        package.AddFilePart("word/media/image1.png", docx::kPngType, m_folder / "gone.png");
        EXPECT_FALSE(package.Close());
    }
    // A failed Close leaves the earlier bytes and no temporary file beside them.
    EXPECT_EQ(ReadBytes(path), "the earlier document");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"a.docx"});

    {
        CDocxPackage package;
        ASSERT_TRUE(package.Open(m_folder / "b.docx"));
        package.AddPart(docx::kDocumentPart, docx::kDocumentType, kDocument);
        // Never closed: abandoned.
    }
    // A package destroyed without Close leaves no b.docx and nothing else.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"a.docx"});
}

TEST_F(DocxPackageTest, AFolderThatCannotBeWrittenIsToldAtOnce)
{
    CDocxPackage package;
    // The parent folder does not exist, so Open fails at once; the package then is not open, and
    // Close returns false as well.
    EXPECT_FALSE(package.Open(m_folder / "no-such-folder/a.docx"));
    EXPECT_FALSE(package.IsOpen());
    EXPECT_FALSE(package.Close());
}

} // namespace
