// The country extraction of the three IP-location services on any answer: the first byte names the service
// ('1', '2' or '3'; any other is no service), the rest is the answer's body.
#include <string>

#include "app/LocationService.hpp"
#include "harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int service = data[0] - '0';
    const std::string body(textOf(data + 1, size - 1));
    std::string failure;
    const auto country = Tovrin::Main::App::LocationService::extract(service, body, failure);
    check(country.has_value() == failure.empty(), "an answer gives either a country or why not");
    return 0;
}
