// Libraries opened at run time: what a missing library or function reports, and a fetch without libcurl.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/curl_http_client.hpp"
#include "common/shared_library.hpp"

namespace {

// Checks that a library or function missing at run time is reported by name and does not stop the
// program. The table-driven cases open a library, bind one function and compare the loaded flag,
// the pointer and the error text. The HTTP test gives the client a library name that does not
// exist and expects its requests to end as ordinary failed results, fetched by polling.
struct BindCase {
    const char* name;
    const char* file;
    const char* function;
    bool loaded;
    const char* error;
};

class Binding : public ::testing::TestWithParam<BindCase> {};

TEST_P(Binding, ReportsWhatIsMissing) {
    const BindCase& c = GetParam();
    SharedLibrary library(c.file);
    double (*function)(double) = nullptr;
    library.bind(function, c.function);
    EXPECT_EQ(library.loaded(), c.loaded);
    // The pointer follows the loaded flag, so callers can test either one before a call.
    EXPECT_EQ(function != nullptr, c.loaded);
    EXPECT_NE(library.error().find(c.error), std::string::npos) << library.error();
    // The cosine of 0 is 1, which proves that the pointer leads to the real function.
    if (function) {
        EXPECT_DOUBLE_EQ(function(0.0), 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Binding,
                         ::testing::Values(BindCase{"Found", "libm.so.6", "cos", true, ""},
                                           BindCase{"NoSuchLibrary", "libstarfall-absent.so.1", "cos", false,
                                                    "cannot load libstarfall-absent.so.1"},
                                           BindCase{"NoSuchFunction", "libm.so.6", "starfall_absent", false,
                                                    "libm.so.6 has no function starfall_absent"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Polls up to 500 times with 10 ms between, about 5 s in all. An empty result means the request
// never finished, and the caller's assertion then fails instead of waiting forever.
std::optional<platform::HttpResult> await(CurlHttpClient& http, platform::HttpRequestId id) {
    for (int i = 0; i < 500; ++i) {
        if (auto result = http.poll(id)) return result;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

TEST(HttpWithoutLibcurl, EveryFetchFailsNamingTheLibraryAndCancelledOnesAreDropped) {
    CurlHttpClient http("libstarfall-absent-curl.so.4");
    const platform::HttpRequestId cancelled = http.get(platform::HttpRequest{"http://127.0.0.1:9/"});
    http.cancel(cancelled);
    // The second round shows that a later request fails with the same message as the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto result = await(http, http.get(platform::HttpRequest{"http://127.0.0.1:9/"}));
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->ok);
        EXPECT_NE(result->error.find("cannot load libstarfall-absent-curl.so.4"), std::string::npos)
            << result->error;
    }
    // Asked after two later requests have finished, so a result for the cancelled one would have
    // had time to arrive.
    EXPECT_FALSE(http.poll(cancelled).has_value());
}

}  // namespace
