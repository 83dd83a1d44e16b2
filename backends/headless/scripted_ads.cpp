// The scripted SDK behaves as the network's own does: loads return at once and end later, shows and hides
// change visibility only, events come between frames and never for an object that is gone.
#include "headless/scripted_ads.hpp"

#include <algorithm>
#include <set>

namespace headless {
namespace {

// Plays an ad network from memory: calls are recorded as text lines, and an interstitial's results
// are queued as events until deliver runs them. Banners, interstitials and the rewarded video
// share one State, which holds that queue and the sets of living ads. A test therefore decides
// when a load ends, and can ask what is on screen without owning the ads. The advertising
// identifier is scripted separately and does not use the queue.
std::string withExtras(std::string call, const platform::AdRequest& request) {
    for (const auto& [key, value] : request.extras) call += " " + key + "=" + value;
    return call;
}

}  // namespace

class ScriptedBanner;
class ScriptedInterstitial;

// The ads refer to this object and use it even in their destructors, so banners and interstitials
// must be gone before the network is. The sets do not own them: each ad enters itself when
// constructed and leaves when destroyed.
struct ScriptedAdNetwork::State {
    ScriptedAdNetwork& network;
    std::deque<std::function<void()>> events;
    std::set<ScriptedBanner*> banners;
    std::set<ScriptedInterstitial*> interstitials;
    std::unique_ptr<platform::RewardedVideo> rewarded;
    void record(std::string call) { network.calls.push_back(std::move(call)); }
};

class ScriptedBanner : public platform::BannerView {
public:
    explicit ScriptedBanner(ScriptedAdNetwork::State& s) : s_(s) { s_.banners.insert(this); }
    ~ScriptedBanner() override {
        s_.banners.erase(this);
        s_.record("banner.destroy");
    }
    // Queues no event, so a banner never reports whether its load succeeded.
    void load(const platform::AdRequest& request) override {
        s_.record(withExtras("banner.load", request));
        s_.network.requests.push_back(request);
    }
    void show() override {
        visible = true;
        s_.record("banner.show");
    }
    void hide() override {
        visible = false;
        s_.record("banner.hide");
    }
    bool visible = false;

private:
    ScriptedAdNetwork::State& s_;
};

class ScriptedInterstitial : public platform::Interstitial {
public:
    ScriptedInterstitial(ScriptedAdNetwork::State& s, platform::AdListener listener)
        : s_(s), listener_(std::move(listener)) {
        s_.interstitials.insert(this);
    }
    ~ScriptedInterstitial() override {
        s_.interstitials.erase(this);
        s_.record("interstitial.destroy");
    }
    void load(const platform::AdRequest& request) override {
        s_.record(withExtras("interstitial.load", request));
        s_.network.requests.push_back(request);
        // Read now and captured, so changing failLoads before the delivery does not alter this
        // load's outcome.
        const bool fail = s_.network.failLoads;
        raise(fail ? platform::AdEvent::FailedToLoad : platform::AdEvent::Loaded,
              [this, fail] { loaded_ = !fail; });
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        s_.record("interstitial.show");
        // Showing too early leaves a line in the calls but raises no event and changes nothing on
        // screen.
        if (!loaded_) return;
        // One load is good for one show; the next show needs another load to have been delivered.
        loaded_ = false;
        showing = true;
        raise(platform::AdEvent::Opening, [] {});
    }
    void close() {
        showing = false;
        raise(platform::AdEvent::Closed, [] {});
    }
    bool showing = false;

private:
    // The effect runs just before the listener, so a listener told Loaded already sees isLoaded()
    // return true, while the code that called load still saw its earlier value.
    void raise(platform::AdEvent event, std::function<void()> effect) {
        // The State is captured by itself because the interstitial may be destroyed before
        // delivery; going through its member s_ for the check would read a dead object.
        s_.events.push_back([this, &s = s_, event, effect] {
            if (!s.interstitials.contains(this)) return;
            effect();
            if (listener_) listener_(event);
        });
    }
    ScriptedAdNetwork::State& s_;
    platform::AdListener listener_;
    bool loaded_ = false;
};

class ScriptedRewarded : public platform::RewardedVideo {
public:
    explicit ScriptedRewarded(ScriptedAdNetwork::State& s) : s_(s) {}
    void setListener(platform::AdListener listener) override { listener_ = std::move(listener); }
    void load(const platform::AdRequest& request, const std::string& adUnitId) override {
        s_.record(withExtras("rewarded.load " + adUnitId, request));
        s_.network.requests.push_back(request);
    }
    // No load ever completes here, and the listener is stored but not called.
    bool isLoaded() const override { return false; }
    void show() override { s_.record("rewarded.show"); }

private:
    ScriptedAdNetwork::State& s_;
    platform::AdListener listener_;
};

// Made in two steps, since the rewarded video needs a reference to a State that already exists.
ScriptedAdNetwork::ScriptedAdNetwork() : state_(std::make_unique<State>(State{*this, {}, {}, {}, nullptr})) {
    state_->rewarded = std::make_unique<ScriptedRewarded>(*state_);
}

ScriptedAdNetwork::~ScriptedAdNetwork() = default;

void ScriptedAdNetwork::initialize(const std::string& appId) { calls.push_back("initialize " + appId); }

std::unique_ptr<platform::BannerView> ScriptedAdNetwork::createBanner(const std::string& adUnitId,
                                                                      platform::BannerPosition position) {
    calls.push_back("banner.create " + adUnitId +
                    (position == platform::BannerPosition::Bottom ? " bottom" : " top"));
    return std::make_unique<ScriptedBanner>(*state_);
}

std::unique_ptr<platform::Interstitial> ScriptedAdNetwork::createInterstitial(const std::string& adUnitId,
                                                                              platform::AdListener listener) {
    calls.push_back("interstitial.create " + adUnitId);
    return std::make_unique<ScriptedInterstitial>(*state_, std::move(listener));
}

platform::RewardedVideo& ScriptedAdNetwork::rewardedVideo() { return *state_->rewarded; }

void ScriptedAdNetwork::deliver() {
    // Events raised while delivering wait for the next delivery.
    auto due = std::move(state_->events);
    // A moved-from deque has no guaranteed content, so it is emptied before events add to it
    // again. With a listener that calls show on Loaded, the first delivery brings Loaded and the
    // second brings Opening.
    state_->events.clear();
    for (auto& event : due) event();
}

void ScriptedAdNetwork::closeInterstitial() {
    for (auto* i : state_->interstitials) {
        // close only queues its event, so no listener can run here and destroy an interstitial
        // while the set is being walked.
        if (i->showing) i->close();
    }
}

bool ScriptedAdNetwork::bannerVisible() const {
    return std::any_of(state_->banners.begin(), state_->banners.end(), [](auto* b) { return b->visible; });
}

bool ScriptedAdNetwork::interstitialShowing() const {
    return std::any_of(state_->interstitials.begin(), state_->interstitials.end(),
                       [](auto* i) { return i->showing; });
}

// Compares whole lines: "banner.load" does not count a load recorded with extras, such as
// "banner.load a=1".
int ScriptedAdNetwork::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// False means the callback is dropped and will not be called. With answerAtOnce set it runs before
// this returns; otherwise it waits for answer(), and a further waiting request replaces it.
bool ScriptedAdvertisingId::request(Callback callback) {
    ++requests;
    if (!offered) return false;
    if (answerAtOnce) {
        callback("00000000-0000-0000-0000-000000000000", *answerAtOnce, "");
        return true;
    }
    pending_ = std::move(callback);
    return true;
}

void ScriptedAdvertisingId::answer(const std::string& id, bool trackingAllowed,
                                   const std::optional<std::string>& error) {
    if (!pending_) return;
    auto callback = std::move(pending_);
    // Cleared before the call, so a callback that makes a new request keeps that request pending.
    pending_ = nullptr;
    callback(id, trackingAllowed, error);
}

}  // namespace headless
