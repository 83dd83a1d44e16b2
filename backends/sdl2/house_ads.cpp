// The house network keeps the real SDK's promises: loads return at once and end a little later, shows and
// hides change visibility only, and events come on the main thread between frames.
#include "sdl2/house_ads.hpp"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "engine/screen_fit.hpp"
#include "engine/text_fit.hpp"

namespace sdl2 {
namespace {

using platform::DrawItem;

// Within the strip under the time bar, clear of its clock: the banner never covers the HUD.
constexpr float kBannerHeight = 76;
const platform::Color kGold{1, 0.85f, 0.45f, 1};
const platform::Color kWhite{1, 1, 1, 1};
const platform::Color kSoft{0.85f, 0.88f, 1, 0.9f};

// cx and cy are the centre: the banner strip is placed half its height above the foot so that it
// ends exactly there.
DrawItem sprite(const char* name, float cx, float cy, float w, float h) {
    DrawItem item;
    item.kind = DrawItem::Kind::Sprite;
    item.image = std::string("Sprites/") + name + ".svg";
    item.cx = cx, item.cy = cy, item.w = w, item.h = h;
    return item;
}

DrawItem fill(float cx, float cy, float w, float h, platform::Color color) {
    DrawItem item;
    item.kind = DrawItem::Kind::Fill;
    item.cx = cx, item.cy = cy, item.w = w, item.h = h;
    item.color = color;
    return item;
}

// Gives the bare name, to which sprite adds folder and extension: 2 becomes Sprites/jewel_2.svg.
// Callers pass c_str() of the temporary, which lives until the sprite call is over.
std::string jewel(int n) { return "jewel_" + std::to_string(n); }

}  // namespace

// State common to HouseAds and the adverts it hands out. Banners and interstitials keep a
// reference to it and unregister in their destructors, so they must be destroyed before the
// HouseAds that made them.
struct HouseAds::Shared {
    Shared(bool fail, platform::LogSink& sink, const platform::Localization* words)
        : failLoads(fail), log(sink), texts(words) {}
    bool failLoads;
    platform::LogSink& log;
    const platform::Localization* texts;
    platform::TextMetrics* metrics = nullptr;
    // The adverts' words change only with their place, so each is fitted once.
    std::map<std::tuple<std::string, float, float, float>, engine::FittedText> fitted;

    // The term's text in a box of width by height around its anchor.
    DrawItem text(const std::string& term, float cx, float cy, float size, platform::Color color, float width,
                  float height, int align = 0) {
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.text = term;
        // Without a localization, or when it has no such term, the term itself is shown.
        if (texts) item.text = texts->translate(term).value_or(term);
        item.cx = cx, item.cy = cy, item.h = size;
        item.color = color;
        item.align = align;
        if (!metrics) return item;
        // Colour, position and alignment are left out of the key because fitting doesn't depend on
        // them.
        auto key = std::tuple(term, size, width, height);
        auto found = fitted.find(key);
        if (found == fitted.end())
            found = fitted.emplace(key, engine::fitText(*metrics, item.text, size, width, height)).first;
        item.text = found->second.text;
        item.h = found->second.size;
        return item;
    }
    // Raised at the start of each tick. A load ends at frame plus kLoadFrames, which is above 0,
    // so 0 is free to mean that nothing is pending.
    std::uint64_t frame = 0;
    std::deque<std::function<void()>> events;
    // Raw pointers that own nothing; constructors insert them and destructors erase them.
    std::set<HouseBanner*> banners;
    std::set<HouseInterstitial*> interstitials;
    HouseInterstitial* showing = nullptr;
    int cardsShown = 0;
    std::unique_ptr<platform::RewardedVideo> rewarded;
};

class HouseBanner : public platform::BannerView {
public:
    explicit HouseBanner(HouseAds::Shared& s) : s_(s) { s_.banners.insert(this); }
    ~HouseBanner() override { s_.banners.erase(this); }
    void load(const platform::AdRequest&) override {
        // Loaded at frame 10, the banner can be drawn from frame 100. A failing load leaves 0, so
        // it isn't drawn at all.
        readyAt_ = s_.failLoads ? 0 : s_.frame + HouseAds::kLoadFrames;
    }
    void show() override { visible_ = true; }
    void hide() override { visible_ = false; }
    // Visibility and loading are independent: a banner shown before its load ends appears by
    // itself once it is ready.
    bool drawn() const { return visible_ && readyAt_ != 0 && s_.frame >= readyAt_; }

private:
    HouseAds::Shared& s_;
    bool visible_ = false;
    std::uint64_t readyAt_ = 0;  // 0: nothing loaded
};

// One load allows one show: load starts the wait, tick ends it, show uses up the loaded state and
// close takes the card down. Each step's event is queued for HouseAds::tick, so the listener isn't
// called from inside show or close.
class HouseInterstitial : public platform::Interstitial {
public:
    HouseInterstitial(HouseAds::Shared& s, platform::AdListener listener)
        : s_(s), listener_(std::move(listener)) {
        s_.interstitials.insert(this);
    }
    ~HouseInterstitial() override {
        s_.interstitials.erase(this);
        // Without this, intercept and decorate would follow a dangling pointer when a card is
        // destroyed while it is up.
        if (s_.showing == this) s_.showing = nullptr;
    }
    void load(const platform::AdRequest&) override { loadingUntil_ = s_.frame + HouseAds::kLoadFrames; }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        // Ignored without an event when nothing is loaded or another card is up.
        if (!loaded_ || s_.showing) return;
        loaded_ = false;
        s_.showing = this;
        promo_ = s_.cardsShown++;
        raise(platform::AdEvent::Opening);
    }
    void tick() {
        if (loadingUntil_ == 0 || s_.frame < loadingUntil_) return;
        // Cleared so that each finished load raises its event once.
        loadingUntil_ = 0;
        loaded_ = !s_.failLoads;
        if (s_.failLoads)
            s_.log.write(platform::LogLevel::Warning, "House ads: the interstitial failed to load");
        raise(loaded_ ? platform::AdEvent::Loaded : platform::AdEvent::FailedToLoad);
    }
    void close() {
        s_.showing = nullptr;
        raise(platform::AdEvent::Closed);
    }
    int promo() const { return promo_; }

private:
    void raise(platform::AdEvent event) {
        // The interstitial may be destroyed before the event runs. So s is captured on its own,
        // and the set is asked whether this is still registered before any member is read.
        s_.events.push_back([this, &s = s_, event] {
            if (s.interstitials.contains(this) && listener_) listener_(event);
        });
    }
    HouseAds::Shared& s_;
    platform::AdListener listener_;
    std::uint64_t loadingUntil_ = 0;
    bool loaded_ = false;
    int promo_ = 0;
};

// Rewarded videos are not part of the house network; loads fail so the adapter stays consistent.
class HouseRewarded : public platform::RewardedVideo {
public:
    explicit HouseRewarded(HouseAds::Shared& s) : s_(s) {}
    void setListener(platform::AdListener listener) override { listener_ = std::move(listener); }
    void load(const platform::AdRequest&, const std::string&) override {
        // The failure goes through the queue too, so load returns first. Capturing this is enough
        // here because Shared owns both this object and the queue.
        s_.events.push_back([this] {
            if (listener_) listener_(platform::AdEvent::FailedToLoad);
        });
    }
    bool isLoaded() const override { return false; }
    void show() override {}

private:
    HouseAds::Shared& s_;
    platform::AdListener listener_;
};

HouseAds::HouseAds(bool failLoads, platform::LogSink& log, const platform::Localization* texts)
    : shared_(new Shared{failLoads, log, texts}) {
    // Made after Shared because it needs a reference to it.
    shared_->rewarded = std::make_unique<HouseRewarded>(*shared_);
}

// Defined here because unique_ptr needs the complete Shared to delete it, and the header only
// declares it.
HouseAds::~HouseAds() = default;

void HouseAds::initialize(const std::string& appId) {
    shared_->log.write(platform::LogLevel::Info, "House ads: started for " + appId);
}

std::unique_ptr<platform::BannerView> HouseAds::createBanner(const std::string&, platform::BannerPosition) {
    return std::make_unique<HouseBanner>(*shared_);
}

std::unique_ptr<platform::Interstitial> HouseAds::createInterstitial(const std::string&,
                                                                     platform::AdListener listener) {
    return std::make_unique<HouseInterstitial>(*shared_, std::move(listener));
}

platform::RewardedVideo& HouseAds::rewardedVideo() { return *shared_->rewarded; }

void HouseAds::tick() {
    ++shared_->frame;
    // Runs before the events are delivered, so a load that ends in this frame is reported in this
    // frame.
    for (auto* i :
         std::vector<HouseInterstitial*>(shared_->interstitials.begin(), shared_->interstitials.end()))
        i->tick();
    // The queue is moved out first because a listener may raise more events, for example by
    // calling show on Loaded. Those enter the emptied queue and wait for the next tick, and the
    // loop's iterators stay valid.
    auto due = std::move(shared_->events);
    shared_->events.clear();
    for (auto& event : due) event();
}

void HouseAds::intercept(platform::InputState& input) {
    if (!shared_->showing) return;
    // A press anywhere closes the card; its position isn't checked.
    if (input.pointerDown || input.backDown || input.navKey == platform::NavKey::Select)
        shared_->showing->close();
    // Also done in the frame that closes the card, so the closing press doesn't act on the game
    // beneath.
    input.pointerDown = input.pointerUp = input.pointerHeld = input.backDown = false;
    input.navKey = platform::NavKey::None;
}

void HouseAds::measureTextsWith(platform::TextMetrics* metrics) {
    shared_->metrics = metrics;
    // Cached fits were measured with the former metrics and no longer hold.
    shared_->fitted.clear();
}

void HouseAds::decorate(platform::Frame& frame, int screenWidth, int screenHeight) const {
    const float w = static_cast<float>(frame.designWidth), h = static_cast<float>(frame.designHeight);
    // Fitted like the game's own panels: laid out on the design, then shrunk with a narrower window about
    // the foot of the screen (the banner) or its middle (the card).
    const float fit = engine::designFit(screenWidth, screenHeight, frame.designWidth, frame.designHeight, 1);
    // The window's width in design units when its height spans the design: for a 540x960 design, a
    // square window gives 960. A zero height falls back to the design width instead of dividing by
    // zero.
    const float shownWidth =
        screenHeight > 0 ? static_cast<float>(screenWidth) * h / static_cast<float>(screenHeight) : w;
    auto& items = frame.items;
    // Scales position and size about a fixed point. With fit 0.5 about x 270, an item at 132 moves
    // to 201. For text h is the type size, so it shrinks along.
    auto fitted = [&items, fit](DrawItem item, float aboutX, float aboutY) {
        item.cx = aboutX + (item.cx - aboutX) * fit;
        item.cy = aboutY + (item.cy - aboutY) * fit;
        item.w *= fit;
        item.h *= fit;
        items.push_back(std::move(item));
    };
    // The method is const, but text still fills the cache of fitted texts through this reference.
    Shared& s = *shared_;
    for (const auto* banner : shared_->banners) {
        if (!banner->drawn()) continue;
        const float cy = h - kBannerHeight / 2;
        auto atFoot = [&](DrawItem item) { fitted(std::move(item), w / 2, h); };
        atFoot(sprite("ad_banner", w / 2, cy, w, kBannerHeight));
        for (int i = 0; i < 3; ++i)
            atFoot(sprite(jewel(i * 2).c_str(), 40 + 34.0f * i, cy + (i == 1 ? -8.0f : 6.0f), 44, 44));
        atFoot(s.text("(ad) ClassicTitle", 132, cy - 14, 26, kGold, w - 132 - 70, 32, -1));
        atFoot(s.text("(ad) ClassicLine", 132, cy + 18, 18, kSoft, w - 132 - 16, 24, -1));
        atFoot(s.text("(ad) Mark", w - 48, cy - 28, 13, kSoft, 60, 18));
        // One strip is enough, so further banners that are ready stay undrawn.
        break;
    }
    const HouseInterstitial* card = shared_->showing;
    if (!card) return;
    // Cards alternate by show count: the first, number 0, is the classic one and the next is the
    // level one.
    const bool classic = card->promo() % 2 == 0;
    const float cx = w / 2, cy = h / 2;
    auto atMiddle = [&](DrawItem item) { fitted(std::move(item), cx, cy); };
    // Added without fitted, since the shade must span the whole window even where it is wider than
    // the design or the card has shrunk.
    items.push_back(fill(cx, cy, std::max(w, shownWidth), h, {0.02f, 0.02f, 0.08f, 0.82f}));
    atMiddle(sprite("panel", cx, cy, 470, 660));
    atMiddle(sprite("logo", cx, cy - 220, 150, 150));
    atMiddle(s.text(classic ? "(ad) ClassicTitle" : "(ad) LevelTitle", cx, cy - 118, 40, kGold, 420, 52));
    atMiddle(s.text(classic ? "(ad) ClassicText" : "(ad) LevelText", cx, cy - 28, 24, kWhite, 410, 110));
    // Jewels 0 to 4 on the classic card, 6 down to 2 on the other, 70 apart and centred on cx.
    for (int i = 0; i < 5; ++i)
        atMiddle(sprite(jewel(classic ? i : 6 - i).c_str(), cx - 140 + 70.0f * i, cy + 80, 58, 58));
    atMiddle(sprite("button_choice", cx, cy + 170, 300, 96));
    atMiddle(s.text(classic ? "(ad) PlayClassic" : "(ad) PlayNow", cx, cy + 168, 30, kWhite, 260, 70));
    atMiddle(s.text("(ad) Close", cx, cy + 262, 18, kSoft, 420, 44));
    atMiddle(s.text("(ad) Mark", cx + 178, cy - 300, 14, kSoft, 60, 20));
}

platform::InputState HouseAdsInput::poll() {
    platform::InputState state = inner_.poll();
    // Each poll advances the adverts' clock by one frame, so poll must be called once per frame.
    // Ticking before intercept lets a card opened by a listener take this frame's input already.
    ads_.tick();
    ads_.intercept(state);
    return state;
}

void HouseAdsRenderer::present(platform::Frame& frame) {
    // Appends to the caller's own frame, so its items must be filled anew before the next present
    // or the adverts would pile up.
    ads_.decorate(frame, inner_.screenWidth(), inner_.screenHeight());
    inner_.present(frame);
}

}  // namespace sdl2
