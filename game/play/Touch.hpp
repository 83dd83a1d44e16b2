// The play screen's input: jewel selection and swaps, the pause button and back key, and the hint timers.
#pragma once

#include <array>
#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"
#include "rules/Supporter.hpp"
#include "rules/board.hpp"
#include "state/PlaySession.hpp"

class Jewel;
class JewelSpawn;
class SwapMarker;

namespace Brisella::Scripts {

class Touch : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Pointer;
    engine::Ref<engine::GameObject> ObjPointer;
    engine::Ref<Jewel> JewelSelected;
    engine::Ref<Jewel> JewelMatch;
    std::array<engine::Ref<Jewel>, 2> SupportObj;
    float postmp = -1, postmp1 = -1, postmp3 = -1, postmp4 = -1;
    bool isMove = false;
    bool ishold = false;
    bool isCheck = false;
    bool isSP = false;
    engine::Ref<engine::GameObject> pausebutton;
    std::vector<engine::Sprite> pausesprite;
    engine::Ref<engine::GameObject> PlayingUI;
    engine::Ref<engine::GameObject> PauseUI;
    engine::Ref<engine::GameObject> LoseUI;
    engine::Template nomove;
    Supporter sp;
    engine::Template vienxanh;
    engine::Ref<SwapMarker> hintMarker;  // rings and an arrow over the hinted pair
    engine::Ref<JewelSpawn> spawner;     // rebuilds a map board left without a move
    float clicktime = 0.2f;

    void frame() override;

    engine::GameObject* CheckTouch(engine::Vec2 mouseposition) const;
    void addSelectEffect(Jewel* obj);
    void RemoveSelectEffect(Jewel* obj);
    void removeSupportEffect(std::array<engine::Ref<Jewel>, 2>& obj);
    static bool DistanceCheck(const Jewel* obj1, const Jewel* obj2);
    void WaitToBack(Jewel* obj1, Jewel* obj2);
    void JewelSwap(Jewel* obj1, Jewel* obj2);
    void ListSwap(Jewel* obj1, Jewel* obj2);
    engine::Sequence waittodopause(int sprite, int sprite1);

    void SupposterTimeCountdown();
    void Supposter();
    engine::Sequence waitnomove();
    // How long a classic game shows "No more moves" before its lose dialog.
    static constexpr double kNoMoveMoment = 1.5;
    engine::Sequence noMoveLeft();

private:
    PlaySession& session() const { return playSession(world()); }
    engine::Ref<engine::GameObject> selectionFrame_;
    bool endingWithoutMoves_ = false;
    void selectAndSwap();
    void openPauseAtOnce();
    static bool isJewelObject(const engine::GameObject* o);
};

}  // namespace Brisella::Scripts
