// Selection and swaps from two facts per frame: the pointer went down, and where the pointer is.
#include "play/Touch.hpp"

#include <cmath>

#include "board/CellScript.hpp"
#include "board/Editor.hpp"
#include "board/Jewel.hpp"
#include "board/JewelController.hpp"
#include "board/JewelSpawn.hpp"
#include "play/MapLoader.hpp"
#include "play/Menu.hpp"
#include "play/Supporter.hpp"
#include "presentation/Sound.hpp"

namespace Brisella::Scripts {

float Touch::supportTime = 3.0f;
float Touch::supportTimeRp = 1.5f;
bool Touch::isPause = false;

namespace {

Jewel* jewelOf(const engine::GameObject* o) { return o ? o->get<Jewel>() : nullptr; }

void removeFirst(board::PosList& list, board::GridPos p) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (board::samePos(*it, p)) {
            list.erase(it);
            return;
        }
    }
}

}  // namespace

Touch::Touch() = default;
Touch::~Touch() = default;

void Touch::created() {
    sp = std::make_unique<Supporter>();
    Editor::down = false;
    supportTimeRp = 5.0f;
}

void Touch::frame() {
    if (isMove) {
        if (clicktime > 0) clicktime -= world().time().deltaTime;
        if (clicktime <= 0) {
            clicktime = 0.2f;
            isMove = false;
        }
    }
    if (!Editor::down && !isMove) selectAndSwap();
    const engine::Input& in = world().input();
    if (in.pointerDown) {
        const engine::GameObject* hit = CheckTouch(in.pointer);
        if (hit && hit->name() == "pause" && !isPause && !Menu::IsLose && !Menu::IsWin) {
            isPause = true;
            start("pause button", waittodopause(1, 0));
        }
    }
    if (in.backDown && !isPause && !Menu::IsWin && !Menu::IsLose) openPauseAtOnce();
    SupposterTimeCountdown();
}

bool Touch::isJewelObject(const engine::GameObject* o) {
    return o && o->name().find("Jewel") != std::string::npos && o->get<Jewel>();
}

void Touch::selectAndSwap() {
    const engine::Input& in = world().input();
    if (in.pointerDown && !ishold) {
        if (!JewelSelected) {
            Pointer = CheckTouch(in.pointer);
            if (isJewelObject(Pointer.get())) {
                Jewel* j = jewelOf(Pointer.get());
                if (!j->isMove && !j->isDestroy) {
                    JewelSelected = j;
                    addSelectEffect(j);
                    Pointer = nullptr;
                    ishold = true;
                }
            }
            isCheck = false;
        }
    }
    if (!ishold) return;
    supportTime = 3.0f;
    removeSupportEffect(SupportObj);
    ObjPointer = CheckTouch(in.pointer);
    if (!isJewelObject(ObjPointer.get()) || jewelOf(ObjPointer.get()) == JewelSelected.get() || isCheck)
        return;
    isCheck = true;
    JewelMatch = jewelOf(ObjPointer.get());
    if (DistanceCheck(JewelSelected.get(), JewelMatch.get())) {
        WaitToBack(JewelSelected.get(), JewelMatch.get());
    } else {
        RemoveSelectEffect(JewelSelected.get());
        JewelSelected = nullptr;
        JewelMatch = nullptr;
        ishold = false;
        isCheck = false;
    }
    ishold = false;
}

void Touch::openPauseAtOnce() {
    isPause = true;
    if (PauseUI) PauseUI->setActive(true);
    world().setTimeScale(0);
}

engine::GameObject* Touch::CheckTouch(engine::Vec2 mouseposition) const {
    return world().hitTest(world().screenToWorld(mouseposition));
}

void Touch::addSelectEffect(Jewel* obj) {
    if (!obj) return;
    Cell* cell = CellScript::cellAt(board::gx(obj->PosMap), board::gy(obj->PosMap));
    if (!cell) return;
    engine::GameObject* frame = world().instantiate(vienxanh, &cell->gameObject(), engine::Vec3{0, 0, -1.1f});
    if (frame) frame->setName(vienxanh.name);
}

void Touch::RemoveSelectEffect(Jewel* obj) {
    if (!obj) return;
    Cell* cell = CellScript::cellAt(board::gx(obj->PosMap), board::gy(obj->PosMap));
    // Found by name, so that an overlay, which is the cell's first child, is never taken for the frame.
    if (cell) world().destroy(cell->gameObject().findChild(vienxanh.name));
}

void Touch::removeSupportEffect(std::array<engine::Ref<Jewel>, 2>& obj) {
    for (auto& slot : obj) {
        if (slot) slot->setState(100);
        slot = nullptr;
    }
}

bool Touch::DistanceCheck(const Jewel* obj1, const Jewel* obj2) {
    if (!obj1 || !obj2) return false;
    const engine::Vec3 a = obj1->gameObject().localPosition(), b = obj2->gameObject().localPosition();
    const float dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y);
    return dx < 2.0f && dy < 2.0f && dx - dy != 0;
}

Touch::Verdict Touch::judge(const Jewel* obj1, const Jewel* obj2) {
    if (obj1 && obj2 && obj1->type == 9 && obj2->type != 99) return Verdict::Sweep;
    if (obj1 && obj2 && obj2->type == 9 && obj1->type != 99) return Verdict::Sweep;
    return BackChecker(obj1, obj2) || BackChecker(obj2, obj1) ? Verdict::Stands : Verdict::Bounces;
}

void Touch::WaitToBack(Jewel* obj1, Jewel* obj2) {
    RemoveSelectEffect(obj1);
    supportTimeRp = 1.5f;
    isMove = true;
    switch (judge(obj1, obj2)) {
        case Verdict::Sweep:
            start("colour sweep", Editor::DestroyAllType(obj1->type == 9 ? obj2 : obj1));
            JewelSwap(obj1, obj2);
            obj1->Destroying();
            obj2->Destroying();
            break;
        case Verdict::Bounces:
            obj1->PlayMoveAnimation(obj2->PosMap);
            obj2->PlayMoveAnimation(obj1->PosMap);
            Sound::unSwap();
            break;
        case Verdict::Stands:
            ListSwap(obj1, obj2);
            obj1->JewelProcessing();
            obj2->JewelProcessing();
            JewelSwap(obj1, obj2);
            break;
    }
    ishold = false;
    JewelSelected = nullptr;
    JewelMatch = nullptr;
}

bool Touch::BackChecker(const Jewel* obj1, const Jewel* obj2) {
    if (!obj1 || !obj2) return false;
    const board::GridPos a{std::trunc(obj1->PosMap.x), std::trunc(obj1->PosMap.y)};
    const board::GridPos b{std::trunc(obj2->PosMap.x), std::trunc(obj2->PosMap.y)};
    const int t = obj1->type;
    board::PosList row = JewelController::RowChecker(t, board::gy(b), board::gx(b));
    board::PosList column = JewelController::ColumnChecker(t, board::gx(b), board::gy(b));
    for (auto* list : {&row, &column}) {
        removeFirst(*list, b);
        removeFirst(*list, a);
        if (list->size() == 2 && !d_cheker(*list)) list->clear();
    }
    return row.size() > 1 || column.size() > 1;
}

bool Touch::d_cheker(const board::PosList& r) {
    return std::fabs(r[0].x - r[1].x) <= 2 && std::fabs(r[0].y - r[1].y) <= 2;
}

void Touch::JewelSwap(Jewel* obj1, Jewel* obj2) {
    const engine::Vec3 a = obj1->gameObject().localPosition(), b = obj2->gameObject().localPosition();
    postmp = std::trunc(a.x);
    postmp1 = std::trunc(b.x);
    postmp3 = std::trunc(a.y);
    postmp4 = std::trunc(b.y);
    obj1->X = postmp1;
    obj2->X = postmp;
    obj1->Y = postmp4;
    obj2->Y = postmp3;
}

void Touch::ListSwap(Jewel* obj1, Jewel* obj2) {
    const board::GridPos a = obj1->PosMap, b = obj2->PosMap;
    auto& grid = JewelSpawn::JewelList;
    grid[std::size_t(board::gx(a))][std::size_t(board::gy(a))] = obj2;
    grid[std::size_t(board::gx(b))][std::size_t(board::gy(b))] = obj1;
    obj1->PosMap = b;
    obj2->PosMap = a;
}

engine::Sequence Touch::waittodopause(int sprite, int sprite1) {
    Sound::click();
    auto setPauseSprite = [this](int i) {
        if (!pausebutton || i < 0 || i >= static_cast<int>(pausesprite.size())) return;
        if (auto* r = pausebutton->get<engine::SpriteRenderer>()) r->sprite = pausesprite[std::size_t(i)];
    };
    setPauseSprite(sprite);
    co_await engine::seconds(0.15);
    setPauseSprite(sprite1);
    if (PauseUI) PauseUI->setActive(true);
    world().setTimeScale(0);
}

void Touch::SupposterTimeCountdown() {
    const float dt = world().time().deltaTime;
    if (Menu::isRun && supportTimeRp <= 0 && JewelSpawn::spawnStart) {
        Supposter();
    } else if (Menu::isRun) {
        supportTimeRp -= dt;
    }
    if (supportTime > 0 && Menu::isRun) {
        isSP = false;
        supportTime -= dt;
        return;
    }
    if (!isSP && Menu::isRun) {
        isSP = true;
        for (auto& slot : SupportObj) {
            if (slot) slot->setState(101);
        }
    }
}

void Touch::Supposter() {
    if (SupportObj[0]) return;
    sp->SetVirtualJewel();
    SupportObj = sp->MoveSupportObject();
    if (SupportObj[0]) return;
    if (MapLoader::Mode == 1) {
        start("no move", waitnomove());
        supportTimeRp = 5.0f;
        return;
    }
    Menu::isRun = false;
    Menu::IsLose = true;
    if (LoseUI) LoseUI->setActive(true);
    if (PlayingUI) PlayingUI->setActive(false);
    Sound::fail();
}

engine::Sequence Touch::waitnomove() {
    RemoveSelectEffect(JewelSelected.get());
    Editor::down = true;
    Menu::isRun = false;
    if (engine::GameObject* banner = world().instantiate(nomove)) world().destroyAfter(banner, 2.5);
    co_await engine::seconds(2.5);
    JewelSpawn::isRespawn = true;
    co_await engine::seconds(1.0);
    Menu::isRun = true;
    Editor::down = false;
}

}  // namespace Brisella::Scripts
