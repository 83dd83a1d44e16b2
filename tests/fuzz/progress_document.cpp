// The progress document reader on any bytes: what it reads, written again, reads back the same.
#include "harness.hpp"
#include "progress/ProgressDocument.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const progress::ProgressRead read = progress::readProgressDocument(textOf(data, size));
    if (!read.maps) return 0;
    const progress::ProgressRead again =
        progress::readProgressDocument(progress::writeProgressDocument(*read.maps, "key", "DATA"));
    check(again.maps == read.maps, "the records written again read back the same");
    return 0;
}
