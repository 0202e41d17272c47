#pragma once
#include "platform/text_file.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct zip zip_t;

// The ZIP container of a Word document as the Open Packaging Conventions lay it out: its parts,
// the content type of each ([Content_Types].xml, written first) and the relationships of each
// part that has some (_rels/.rels for the package's own, word/_rels/document.xml.rels for the
// document's). libzip writes the container into a file that takes its name only once complete
// (CTextFile's Replace), so a failure or a kill leaves nothing that looks finished. Parts keep
// a fixed date, so that the same document gives the same bytes.
class CDocxPackage {
public:
    // How a part is stored: compressed (text), or as it is (pictures, which do not shrink).
    enum class Packing { kDeflate, kStore };

    CDocxPackage();
    // Abandons a package that was not closed.
    ~CDocxPackage();
    CDocxPackage(const CDocxPackage&) = delete;
    CDocxPackage& operator=(const CDocxPackage&) = delete;

    bool Open(const std::string& path);
    // A part named as in the container ("word/document.xml"), from memory.
    void AddPart(std::string_view name, std::string_view contentType, std::string bytes,
                 Packing packing = Packing::kDeflate);
    // A part whose bytes are the file's; the file is read when the package is closed and must
    // stay until then.
    void AddFilePart(std::string_view name, std::string_view contentType, const std::string& file,
                     Packing packing = Packing::kDeflate);
    // A relationship of the source part (empty: the package itself) to its target, as the
    // relationship part writes it (relative to the source's folder, or a URI when external);
    // its id, "rId1" on.
    std::string Relate(std::string_view source, std::string_view type, std::string_view target,
                       bool external = false);
    // Writes the content types and relationships and then the container; false, with nothing
    // left under the name, when something could not be made or written.
    bool Close();
    void Abandon();

    bool IsOpen() const { return m_zip != nullptr; }

    // The relationships part of a part: "word/document.xml" has "word/_rels/document.xml.rels",
    // the package (empty) "_rels/.rels".
    static std::string RelationshipsPartOf(std::string_view source);

private:
    struct Relationship {
        std::string id;
        std::string type;
        std::string target;
        bool external = false;
    };
    // The zip's output: the file taking its name once complete.
    struct Output;

    void Add(std::string_view name, struct zip_source* source, Packing packing);
    void NoteContentType(std::string_view name, std::string_view contentType);
    std::string ContentTypesXml() const;
    static std::string RelationshipsXml(const std::vector<Relationship>& relationships);

    std::unique_ptr<Output> m_output;
    zip_t* m_zip = nullptr;
    bool m_failed = false;
    // Parts made in memory live until the container is written.
    std::deque<std::string> m_kept;
    // Extension to default content type; part name to a type of its own.
    std::map<std::string, std::string> m_defaults;
    std::vector<std::pair<std::string, std::string>> m_overrides;
    // Per source part, in the order they came.
    std::map<std::string, std::vector<Relationship>> m_relationships;
};
