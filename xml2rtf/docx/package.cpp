/*
 * Builds an Open Packaging Conventions container on libzip, which writes the archive through a
 * function source into a CTextFile. Open creates the file and archive and reserves the first entry
 * for [Content_Types].xml. AddPart and AddFilePart add entries and note each content type, and
 * Relate collects relationships per source part. Close adds one .rels part per source, fills the
 * reserved entry and lets zip_close write everything. Any failure sets m_failed, and Close then
 * abandons the file; strings in m_kept must outlive zip_close, since their buffer sources are made
 * with freep 0.
 */
#include "xml2rtf/docx/package.h"

#include "xml2rtf/docx/xml_writer.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr std::string_view kContentTypesPart = "[Content_Types].xml";
constexpr std::string_view kRelationshipsType = "application/vnd.openxmlformats-package.relationships+xml";
constexpr const char* kContentTypesNamespace = "http://schemas.openxmlformats.org/package/2006/content-types";
constexpr const char* kRelationshipsNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";

// 1 January 1980, the earliest date a ZIP entry holds.
constexpr zip_uint16_t kFixedDosDate = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kFixedDosTime = 0;

// Text deflated fast: a document's drawings make megabytes of markup, and the fastest level
// shrinks it nearly as much as the default.
constexpr zip_uint32_t kDeflateLevel = 1;

// For example, "word/media/image1.png" gives "png" and "_rels/.rels" gives "rels". "word.d/file"
// gives empty, because its dot comes before the last slash.
std::string_view ExtensionOf(std::string_view name)
{
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    return name.substr(dot + 1);
}

} // namespace

struct CDocxPackage::Output {
    CTextFile file;
    // The end of what was written: seeks relative to the end count from here.
    zip_uint64_t size = 0;
    zip_error_t error;

    Output() { zip_error_init(&error); }
    ~Output() { zip_error_fini(&error); }

    // Records the libzip error together with errno so that ZIP_SOURCE_ERROR can report it, and
    // returns the -1 that libzip expects from a failed command.
    zip_int64_t Fail(int zipError)
    {
        zip_error_set(&error, zipError, errno);
        return -1;
    }

    // libzip's commands to a source that it writes the archive into.
    static zip_int64_t Command(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        Output& out = *static_cast<Output*>(self);
        switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(
                ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
                ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_BEGIN_WRITE,
                ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
                ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, static_cast<zip_source_cmd_t>(-1));
        // A new archive: there is nothing to read.
        case ZIP_SOURCE_STAT:
            zip_error_set(&out.error, ZIP_ER_READ, ENOENT);
            return -1;
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_SEEK:
        case ZIP_SOURCE_READ:
        case ZIP_SOURCE_TELL:
        case ZIP_SOURCE_FREE:
        case ZIP_SOURCE_BEGIN_WRITE:
        case ZIP_SOURCE_ROLLBACK_WRITE:
        case ZIP_SOURCE_REMOVE:
            return 0;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&out.error, data, length);
        case ZIP_SOURCE_WRITE:
            out.file.WriteRaw(std::string_view(static_cast<const char*>(data), length));
            if (out.file.HasError())
                return out.Fail(ZIP_ER_WRITE);
            // The size never shrinks: writing 100 bytes, seeking to 10 and writing 5 leaves it at
            // 100, so seeks from the end stay right.
            out.size = std::max<zip_uint64_t>(out.size, static_cast<zip_uint64_t>(out.file.GetPosition()));
            return static_cast<zip_int64_t>(length);
        case ZIP_SOURCE_SEEK_WRITE: {
            // libzip passes the whence and offset in data; they are resolved against the current
            // position and the written end, and the call fails on an offset outside them.
            const zip_int64_t at =
                zip_source_seek_compute_offset(static_cast<zip_uint64_t>(out.file.GetPosition()), out.size, data,
                                               length, &out.error);
            if (at < 0)
                return -1;
            return out.file.Seek(at) ? 0 : out.Fail(ZIP_ER_SEEK);
        }
        case ZIP_SOURCE_TELL_WRITE:
            return out.file.GetPosition();
        case ZIP_SOURCE_COMMIT_WRITE:
            return out.file.HasError() ? out.Fail(ZIP_ER_WRITE) : 0;
        default:
            zip_error_set(&out.error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }
};

CDocxPackage::CDocxPackage() = default;

CDocxPackage::~CDocxPackage()
{
    Abandon();
}

bool CDocxPackage::Open(const std::string& path)
{
    Abandon();
    m_failed = false;
    // The Output stays at one heap address, because libzip keeps this pointer as the callback's
    // user data until the archive is closed or discarded.
    m_output = std::make_unique<Output>();
    if (!m_output->file.Open(path, CTextFile::Mode::Replace)) {
        m_output.reset();
        return false;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(&Output::Command, m_output.get(), &error);
    if (source) {
        // On success the archive owns the source; only when opening fails must the caller free it.
        m_zip = zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!m_zip)
            zip_source_free(source);
    }
    zip_error_fini(&error);
    if (!m_zip) {
        m_output->file.Abandon();
        m_output.reset();
        return false;
    }
    m_defaults = {{"rels", std::string(kRelationshipsType)}, {"xml", "application/xml"}};
    // First in the container, as readers that look at its start expect; its bytes come at the end.
    Add(kContentTypesPart, zip_source_buffer(m_zip, nullptr, 0, 0), Packing::kDeflate);
    return true;
}

void CDocxPackage::Add(std::string_view name, zip_source_t* source, Packing packing)
{
    if (!m_zip)
        return;
    if (!source) {
        m_failed = true;
        return;
    }
    const std::string entry(name);
    // With ZIP_FL_OVERWRITE, a name added twice replaces the earlier entry instead of failing.
    const zip_int64_t index = zip_file_add(m_zip, entry.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        m_failed = true;
        return;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    const bool stored = packing == Packing::kStore;
    // Stored entries take level 0 and deflated ones the fast level. A failure here keeps the entry
    // but marks the whole package as failed.
    if (zip_set_file_compression(m_zip, at, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, stored ? 0 : kDeflateLevel) != 0 ||
        zip_file_set_dostime(m_zip, at, kFixedDosTime, kFixedDosDate, 0) != 0)
        m_failed = true;
}

void CDocxPackage::NoteContentType(std::string_view name, std::string_view contentType)
{
    const std::string extension(ExtensionOf(name));
    auto found = m_defaults.find(extension);
    // A new, non-empty extension other than xml becomes a Default. Otherwise the part gets an
    // Override unless its extension's Default already has this type; for example,
    // word/document.xml meets xml's application/xml and so gets /word/document.xml.
    if (found == m_defaults.end() && !extension.empty() && extension != "xml") {
        m_defaults.emplace(extension, std::string(contentType));
        return;
    }
    if (found != m_defaults.end() && found->second == contentType)
        return;
    m_overrides.emplace_back("/" + std::string(name), std::string(contentType));
}

void CDocxPackage::AddPart(std::string_view name, std::string_view contentType, std::string bytes, Packing packing)
{
    if (!m_zip)
        return;
    NoteContentType(name, contentType);
    // A deque does not move earlier strings when more are added, so the pointers already handed to
    // libzip stay valid.
    const std::string& kept = m_kept.emplace_back(std::move(bytes));
    Add(name, zip_source_buffer(m_zip, kept.data(), kept.size(), 0), packing);
}

void CDocxPackage::AddFilePart(std::string_view name, std::string_view contentType, const std::string& file,
                               Packing packing)
{
    if (!m_zip)
        return;
    NoteContentType(name, contentType);
    Add(name, zip_source_file(m_zip, file.c_str(), 0, -1), packing);
}

std::string CDocxPackage::Relate(std::string_view source, std::string_view type, std::string_view target,
                                 bool external)
{
    std::vector<Relationship>& list = m_relationships[std::string(source)];
    Relationship& relationship = list.emplace_back();
    // Ids count from 1 within each source, so a source's third relationship is rId3. Different
    // sources can repeat the same id.
    relationship.id = "rId" + std::to_string(list.size());
    relationship.type = type;
    relationship.target = target;
    relationship.external = external;
    return relationship.id;
}

std::string CDocxPackage::RelationshipsPartOf(std::string_view source)
{
    const size_t slash = source.rfind('/');
    // A part at the root: "" gives "_rels/.rels", and "a.xml" gives "_rels/a.xml.rels".
    if (slash == std::string_view::npos)
        return "_rels/" + std::string(source) + ".rels";
    return std::string(source.substr(0, slash)) + "/_rels/" + std::string(source.substr(slash + 1)) + ".rels";
}

std::string CDocxPackage::RelationshipsXml(const std::vector<Relationship>& relationships)
{
    CDocxXmlWriter xml;
    xml.Start("Relationships");
    xml.Attribute("xmlns", kRelationshipsNamespace);
    for (const Relationship& relationship : relationships) {
        xml.Start("Relationship");
        xml.Attribute("Id", relationship.id);
        xml.Attribute("Type", relationship.type);
        xml.Attribute("Target", relationship.target);
        if (relationship.external)
            xml.Attribute("TargetMode", "External");
        xml.End();
    }
    xml.Finish();
    return xml.Text();
}

std::string CDocxPackage::ContentTypesXml() const
{
    CDocxXmlWriter xml;
    xml.Start("Types");
    xml.Attribute("xmlns", kContentTypesNamespace);
    for (const auto& [extension, type] : m_defaults) {
        xml.Start("Default");
        xml.Attribute("Extension", extension);
        xml.Attribute("ContentType", type);
        xml.End();
    }
    for (const auto& [part, type] : m_overrides) {
        xml.Start("Override");
        xml.Attribute("PartName", part);
        xml.Attribute("ContentType", type);
        xml.End();
    }
    xml.Finish();
    return xml.Text();
}

bool CDocxPackage::Close()
{
    if (!m_zip)
        return false;
    for (const auto& [source, relationships] : m_relationships) {
        const std::string& kept = m_kept.emplace_back(RelationshipsXml(relationships));
        Add(RelationshipsPartOf(source), zip_source_buffer(m_zip, kept.data(), kept.size(), 0), Packing::kDeflate);
    }
    const std::string& types = m_kept.emplace_back(ContentTypesXml());
    zip_source_t* typesSource = zip_source_buffer(m_zip, types.data(), types.size(), 0);
    // Entry 0 is the placeholder Open added, so the content types stay first while listing every
    // part noted since.
    if (!typesSource || zip_file_replace(m_zip, 0, typesSource, 0) != 0) {
        zip_source_free(typesSource);
        m_failed = true;
    }
    if (m_failed) {
        Abandon();
        return false;
    }
    // zip_close writes the whole archive through Output::Command. If it fails, the handle must
    // still be discarded.
    const bool written = zip_close(m_zip) == 0;
    if (!written)
        zip_discard(m_zip);
    m_zip = nullptr;
    m_kept.clear();
    // The file is completed under its name only after a successful zip_close, and its own close
    // can still fail.
    bool ok = written;
    if (ok)
        ok = m_output->file.Close();
    else
        m_output->file.Abandon();
    m_output.reset();
    return ok;
}

void CDocxPackage::Abandon()
{
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    if (m_output)
        m_output->file.Abandon();
    m_output.reset();
    m_kept.clear();
    m_defaults.clear();
    m_overrides.clear();
    m_relationships.clear();
}
