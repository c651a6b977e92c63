/*
 * Turns taps on grid items into GameManager calls and runs two small looping animations. Category
 * taps and heart spending go through the GameManager singleton, while chosen designs are reported
 * through refGM. The template handler looks refGM up in the scene itself; the freestyle slot
 * ignores presses until it is set.
 */
#include "game/Scripts/Handlers/GridHandlers.h"

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"

namespace game {

namespace {

// The locked padlock's pulse: this long to grow, then as long to shrink back.
constexpr float kPadlockPulse = 0.5f;

}  // namespace

CategoryHandler::CategoryHandler() = default;
CategoryHandler::CategoryHandler(const CategoryHandler& other) = default;
CategoryHandler::~CategoryHandler() = default;
TattooTemplateHandler::TattooTemplateHandler() = default;
TattooTemplateHandler::TattooTemplateHandler(const TattooTemplateHandler& other) = default;
TattooTemplateHandler::~TattooTemplateHandler() = default;
FreeStyleTattooHandler::FreeStyleTattooHandler() = default;
FreeStyleTattooHandler::FreeStyleTattooHandler(const FreeStyleTattooHandler& other) = default;
FreeStyleTattooHandler::~FreeStyleTattooHandler() = default;
RankHandler::RankHandler() = default;
RankHandler::RankHandler(const RankHandler& other) = default;
RankHandler::~RankHandler() = default;

void CategoryHandler::SendCategory()
{
    GameManager::instance->LoadTattoos(static_cast<int>(SelectedCategory), false, 0);
}

void CategoryHandler::SendCategory_FS()
{
    if (!IsLocked) {
        GameManager::instance->LoadFreeStyleTattoo(static_cast<int>(SelectedCategory));
        return;
    }
    GameManager::instance->ShowToastMessage("Get more stars by attending clients.");
    if (!Lock) return;
    auto& tweens = runtime().tweens();
    // The delayed call keeps its own Ref and tests it when it runs, because the padlock may be
    // gone half a second later.
    ink::Ref<ink::SceneObject> lock = Lock;
    // It grows for half a second and shrinks back at once.
    tweens.Scale(*Lock, {1.5f, 1.5f, 1}, kPadlockPulse);
    tweens
        .DelayedCall(kPadlockPulse,
                     [lock] {
                         if (lock) CurrentRuntime().tweens().Scale(*lock, {1, 1, 1}, kPadlockPulse);
                     })
        .SetTarget(*Lock);
}

ink::Transform* FreeStyleTattooHandler::Design() const
{
    // Both levels are checked before GetChild(0), so an empty slot or holder gives null, which
    // OnTattooPress treats like a locked design.
    const ink::SceneObject& slot = gameObject();
    if (slot.childCount() == 0) return nullptr;
    const ink::SceneObject& holder = slot.GetChild(0);
    return holder.childCount() > 0 ? &holder.GetChild(0).transform() : nullptr;
}

void FreeStyleTattooHandler::OnTattooPress()
{
    if (!refGM) return;
    ink::Transform* design = Design();
    auto* tapArea = design ? design->gameObject().GetComponent<ink::BoxCollider>() : nullptr;
    if (!tapArea || !tapArea->isActiveAndEnabled()) return;  // locked
    GameManager& gm = *GameManager::instance;
    // Hearts are checked only after the tap area, so pressing an empty or locked slot costs
    // nothing and shows no toast.
    if (gm.GetHearts() == 0) {
        gm.ShowToastMessage("You don't have enough tickets!");
        return;
    }
    gm.UseHeart();
    refGM->OnFreeStyleTattooSelected(*design, tattooindex);
}

void TattooTemplateHandler::FindGameManager()
{
    if (refGM) return;
    for (auto* root : scene().roots()) {
        ink::SceneObject* obj = root->name() == "GameManager" ? root : root->Find("GameManager");
        if (obj) {
            refGM = obj->GetComponent<GameManager>();
            return;
        }
    }
}

void TattooTemplateHandler::Start()
{
    FindGameManager();
}

void TattooTemplateHandler::OnTattooSelection()
{
    // Repeated from Start for a tap that comes while refGM is still empty; otherwise it returns at
    // once.
    FindGameManager();
    refGM->OnTattooSelect(nullptr, static_cast<int>(SelectedCategory),
                          FindIndex(SelectedCategory, TemplateTattoo->document), false);
}

int TattooTemplateHandler::FindIndex(CategoryID CurrCategory, const VectorArt& CurrAsset) const
{
    // Designs are compared by pointer, not by content: for a record holding A, B, C, passing B
    // gives 1. A null picture matches nothing.
    for (const auto& record : refGM->TattooManager) {
        if (record.MyCategoryID != CurrCategory) continue;
        for (std::size_t j = 0; j < record.CategoryTattoos.size(); ++j)
            if (CurrAsset && record.CategoryTattoos[j] == CurrAsset) return static_cast<int>(j);
    }
    return -1;
}

void SunrayHandler::Update()
{
    if (!myTrans) myTrans = &transform();
    // Scaling by deltaTime keeps the speed independent of frame rate: a 0.1 s frame turns it 3
    // degrees.
    myTrans->SetLocalRotation(myTrans->localRotation() - 30.0f * runtime().time().deltaTime);
}

void NewIndicatorAnimHandler::Start()
{
    // Each leg takes half a second, so a full pulse lasts one second.
    runtime().tweens().Scale(gameObject(), {1.1f, 1.1f, 1}, 0.5f).SetLoops(-1, ink::LoopType::PingPong);
}

}  // namespace game
