#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The pictures one job has had Ghostscript rasterise. A document often paints the same picture
// on many pages (a logo), and its one-image files are then byte for byte the same: Ghostscript
// would write the same image again, so a copy of the first image serves instead.
//
// Each one-image file that was rasterised is kept in the cache's folder, so a match is always
// checked byte by byte, never taken on a hash alone. The folder lies in the job's scratch folder
// and goes with it. The pages printed ahead share it from their threads.
class CPictureRasterCache {
public:
    void SetFolder(std::string folder);

    // The image that an earlier one-image file with exactly this content rasterised into with
    // this device, or empty.
    std::string Find(std::string_view content, const std::string& device) const;
    // finalFile (holding content) was rasterised into imageFile: the cache takes the file over.
    void Remember(std::string_view content, const std::string& device, const std::string& finalFile,
                  const std::string& imageFile);
    // Forgets every picture: their images may be written over.
    void Forget();

private:
    struct Entry {
        std::string device;
        std::string keptFile;
        std::string imageFile;
        uintmax_t size = 0;
    };
    static size_t Key(std::string_view content);

    mutable std::mutex m_mutex;
    std::string m_strFolder;
    std::unordered_multimap<size_t, Entry> m_entries;
    int32_t m_nKept = 0;
};
