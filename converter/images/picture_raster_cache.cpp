/*
 * Remember moves a rasterised final file into the folder as a numbered .ps file and files it under
 * a hash of its content. Find accepts an entry only when the device and size match, the image
 * still exists and the kept bytes equal the content. Every call holds the mutex.
 */
#include "converter/images/picture_raster_cache.h"

#include "platform/format.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A file with fewer bytes fails the read, and one with more fails the end-of-file check.
bool HoldsExactly(const std::string& path, std::string_view content)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(content.size(), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return false;
    return bytes == content && in.peek() == std::ifstream::traits_type::eof();
}

} // namespace

size_t CPictureRasterCache::Key(std::string_view content)
{
    return std::hash<std::string_view>{}(content);
}

void CPictureRasterCache::SetFolder(std::string folder)
{
    std::lock_guard lock(m_mutex);
    m_strFolder = std::move(folder);
}

std::string CPictureRasterCache::Find(std::string_view content, const std::string& device) const
{
    std::lock_guard lock(m_mutex);
    const auto [first, last] = m_entries.equal_range(Key(content));
    for (auto it = first; it != last; ++it) {
        const Entry& entry = it->second;
        std::error_code ec;
        if (entry.device == device && entry.size == content.size() && fs::exists(entry.imageFile, ec) &&
            HoldsExactly(entry.keptFile, content))
            return entry.imageFile;
    }
    return {};
}

void CPictureRasterCache::Remember(std::string_view content, const std::string& device, const std::string& finalFile,
                                   const std::string& imageFile)
{
    std::lock_guard lock(m_mutex);
    // Without a folder nothing is kept, and the final file stays where it is.
    if (m_strFolder.empty())
        return;
    std::error_code ec;
    fs::create_directories(m_strFolder, ec);
    // Files are named 1.ps, 2.ps and so on, and the count rises even when the rename fails.
    const std::string kept = StrFormat("%s/%d.ps", m_strFolder.c_str(), ++m_nKept);
    fs::rename(finalFile, kept, ec);
    if (ec)
        return;
    m_entries.emplace(Key(content), Entry{device, kept, imageFile, content.size()});
}

void CPictureRasterCache::Forget()
{
    std::lock_guard lock(m_mutex);
    // Only the entries go; the kept files stay in the folder.
    m_entries.clear();
}
