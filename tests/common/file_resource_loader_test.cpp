// Checks that resources are read byte-exact, stay inside their root, and that the folder is found in order.
#include "common/file_resource_loader.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "test_support.hpp"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Writes small files into a temporary folder and checks that the loader returns their exact bytes,
// or nothing for a path it refuses. The folder search is tested by building all its candidates at
// once and then removing the winner step by step, so the whole order is covered in one run.
// Contents are written in binary mode, as translated line ends would spoil the byte comparison.
void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

TEST(FileResourceLoader, ReadsFilesByteForByte) {
    TempFolder temp;
    // The binary entry needs the s suffix: a plain literal would end at its leading zero byte. An
    // empty file must give an empty string, which is different from no result.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"Maps/1-01.txt", "row 1\r\nrow 2\r\n\r\nno newline at the end"},
        {"Maps/binary.bin", "\0\xff\r\x1a\n"s},
        {"empty.txt", ""},
        {"Texts/ünïcode name.txt", "звёзды\n"},
    };
    for (const auto& [path, bytes] : files) writeFile(temp.path() / path, bytes);
    FileResourceLoader loader(temp.path());
    for (const auto& [path, bytes] : files) EXPECT_EQ(loader.loadText(path), bytes) << path;
}

TEST(FileResourceLoader, GivesNothingOutsideTheRootOrForMissingFiles) {
    TempFolder temp;
    const fs::path root = temp.path() / "Resources";
    writeFile(root / "Maps/1-01.txt", "map");
    // This file really exists, so an empty result for it comes from the refusal and not from a
    // missing file.
    writeFile(temp.path() / "secret.txt", "secret");
    FileResourceLoader loader(root);
    const std::vector<std::string> refused = {
        "../secret.txt",
        "Maps/../../secret.txt",
        "Maps/../Maps/1-01.txt",  // stays inside, but ".." is refused outright
        (temp.path() / "secret.txt").string(),
        (root / "Maps/1-01.txt").string(),
        "",
        "Maps",
        "Maps/missing.txt",
    };
    for (const auto& path : refused) {
        EXPECT_EQ(loader.loadText(path), std::nullopt) << path;
    }
}

TEST(FindResourceFolder, TakesTheFirstFolderWithMapsInOrder) {
    TempFolder temp;
    ScopedEnvironment environment;
    const fs::path& t = temp.path();
    environment.set("STARFALL_RESOURCES", (t / "fromEnvironment").string());
    // The executable itself is not created; its path alone yields the two Resources folders beside
    // and above it.
    const fs::path executable = t / "prefix/bin/starfall";
    const std::vector<fs::path> candidates = {t / "withoutMaps", t / "first", t / "second"};
    // Exists and comes first among the candidates, but has no Maps folder and so must be passed
    // over.
    fs::create_directories(t / "withoutMaps");
    const std::vector<fs::path> expectedOrder = {
        t / "fromEnvironment",
        t / "prefix/bin/Resources",
        t / "prefix/share/starfall/Resources",
        t / "first",
        t / "second",
    };
    for (const auto& folder : expectedOrder) fs::create_directories(folder / "Maps");

    // Taking away the winner's Maps each time walks through the whole order.
    for (const auto& expected : expectedOrder) {
        const auto found = findResourceFolder(executable, candidates);
        ASSERT_TRUE(found.has_value()) << expected;
        EXPECT_TRUE(fs::equivalent(*found, expected)) << *found << " instead of " << expected;
        // Removes just Maps and keeps the folder, so the next round shows that Maps decides and
        // not the folder's existence.
        fs::remove_all(expected / "Maps");
    }
    EXPECT_EQ(findResourceFolder(executable, candidates), std::nullopt);
}
