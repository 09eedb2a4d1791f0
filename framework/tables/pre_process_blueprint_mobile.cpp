/*
 * Reads a shipped archive into memory and writes it to the persistent data folder under the same
 * name. LoadStreamAsset joins the two halves, and both accept plain file names only. The new bytes
 * go to a temporary file first, which then takes the place of the old one.
 */
#include "framework/tables/pre_process_blueprint_mobile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace framework {

namespace {

bool IsPlainFileName(const std::string& name) {
    // Refusing separators, colons and the dot names keeps the joined path directly inside the
    // intended folder.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

void PreProcessBlueprintMobile::LoadStreamAsset() {
    auto bytes = LoadStreamingAssetMobile(std::string(FileName));
    MoveBlueprintToDevice(std::string(FileName), bytes);
}

std::vector<std::uint8_t> PreProcessBlueprintMobile::LoadStreamingAssetMobile(const std::string& fileName) {
    return LoadStreamingAssetFromWindow(fileName);
}

std::vector<std::uint8_t> PreProcessBlueprintMobile::LoadStreamingAssetFromWindow(const std::string& filename) {
    auto path = resources->root().string() + "/StreamingAssets/" + filename;
    logService->Log("Load blueprint " + path);
    // A refused name gives the same empty result as an unreadable file, whereas
    // MoveBlueprintToDevice throws for one.
    if (!IsPlainFileName(filename)) {
        return {};
    }
    return ReadBytes(path);
}

void PreProcessBlueprintMobile::MoveBlueprintToDevice(const std::string& fileName,
                                                      const std::vector<std::uint8_t>& data) {
    auto path = blueprintConfig->persistentDataPath + "/" + fileName;
    logService->Log("Move Blueprint To " + path);
    if (!IsPlainFileName(fileName)) {
        throw std::invalid_argument("MoveBlueprintToDevice: '" + fileName + "' is not a plain file name");
    }
    auto temporary = path + ".tmp";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // A failed open or write is also noticed here, because the stream keeps its error state;
        // flushing brings out errors still hidden by buffering.
        if (!out.flush()) {
            throw std::runtime_error("MoveBlueprintToDevice: cannot write " + temporary);
        }
    }
    // Until this step the existing file is untouched, so an earlier failure leaves it whole. The
    // temporary file is in the same folder, so the rename does not cross file systems.
    std::filesystem::rename(temporary, path);
}

} // namespace framework
