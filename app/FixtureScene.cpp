#include "app/FixtureScene.h"

#include <cmath>

#include "engine/core/Core.h"
#include "engine/data/Resources.h"
#include "engine/ui/Ui.h"
#include "engine/world/World.h"

namespace gearhaven {

using namespace gh;

namespace {

std::shared_ptr<AudioClip> ClickSound(Engine& engine) {
    auto clip = Resources::Of(engine).Get<AudioClip>(kFixtureClickSound);
    return clip ? clip : AudioClip::Make(0.15f, kFixtureClickSound);
}

MeshRenderer* AddMesh(const std::string& name, PrimitiveType mesh, Vec3 pos, Vec3 scale, Color color,
                      Color emission = Color::black()) {
    auto* o = SceneObject::Create(name);
    o->transform()->localPosition = pos;
    o->transform()->localScale = scale;
    auto* mr = o->AddComponent<MeshRenderer>();
    mr->mesh = mesh;
    auto m = std::make_shared<Material>();
    m->color = color;
    m->emissionColor = emission;
    mr->SetMaterial(std::move(m));
    return mr;
}

RectTransform* AddRect(const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                       Vec2 position, Vec2 size) {
    auto* o = SceneObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

// A centred element `size` big at `position` from its parent's centre.
template <class G>
G* AddCentred(const std::string& name, Transform* parent, Vec2 position, Vec2 size) {
    return AddRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size)
        ->gameObject()
        ->AddComponent<G>();
}

Text* AddLabel(const std::string& name, Transform* parent, Vec2 position, Vec2 size, const std::string& text,
               int fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* t = AddCentred<Text>(name, parent, position, size);
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->raycastTarget = false;
    return t;
}

void BuildWorld(Engine& engine) {
    auto* cam = SceneObject::Create("Main Camera");
    cam->tag = Camera::kMainCameraTag;
    cam->transform()->localPosition = {0, 14, -14};
    cam->transform()->LookAt(Vec3(0, 0, 0));
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 9.0f;

    AddMesh("Floor", PrimitiveType::Box, {0, -0.1f, 0}, {10, 0.2f, 16}, {0.55f, 0.58f, 0.6f});
    AddMesh("Line", PrimitiveType::Box, {0, 0.05f, 0}, {1.6f, 0.1f, 12}, {0.25f, 0.25f, 0.28f});

    MeshRenderer* station =
        AddMesh("Station1", PrimitiveType::Box, {-3, 0.8f, 2}, {2.4f, 1.6f, 2}, {0.85f, 0.2f, 0.15f});
    station->gameObject()->AddComponent<BoxCollider>();
    station->gameObject()->AddComponent<FixtureStation>();
    auto* sparks = station->gameObject()->AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    sparks->loop = false;
    sparks->duration = 0.6f;
    sparks->startLifetime = 0.8f;
    sparks->startColor = {1.0f, 0.85f, 0.2f, 1.0f};
    station->gameObject()->AddComponent<AudioSource>()->clip = ClickSound(engine);

    MeshRenderer* spinner =
        AddMesh("Station2", PrimitiveType::Box, {3, 0.6f, 2}, {1.8f, 1.2f, 1.8f}, {0.2f, 0.45f, 0.85f});
    spinner->gameObject()->AddComponent<FixtureSpinner>();
    auto* steam = spinner->gameObject()->AddComponent<ParticleSystem>();
    steam->startLifetime = 1.5f;
    steam->startColor = {0.9f, 0.95f, 1.0f, 0.7f};

    AddMesh("Tank", PrimitiveType::Cylinder, {3, 0.8f, -3.5f}, {1.4f, 0.8f, 1.4f}, {0.6f, 0.6f, 0.65f});
    AddMesh("Lamp", PrimitiveType::Sphere, {-3, 0.5f, -3.5f}, {1, 1, 1}, {0.3f, 0.3f, 0.1f},
            {0.7f, 0.6f, 0.1f});
    AddMesh("Car", PrimitiveType::Box, {0, 0.4f, -5}, {1.1f, 0.6f, 2.0f}, {0.2f, 0.75f, 0.35f})
        ->gameObject()
        ->AddComponent<FixtureMover>();
}

void BuildCanvas(Engine& engine) {
    auto* root = SceneObject::Create("HUD");
    root->AddComponent<Canvas>();
    auto* hud = root->AddComponent<FixtureHud>();
    hud->sound = root->AddComponent<AudioSource>();
    hud->sound->clip = ClickSound(engine);
    Transform* r = root->transform();
    const Color white = Color::white();
    const Color band{0.1f, 0.14f, 0.24f, 0.92f};

    // Top bar: badge, title, progress ring.
    Transform* top = AddRect("TopBar", r, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 180})->transform();
    top->gameObject()->AddComponent<Image>()->color = band;
    auto* badge = AddRect("Badge", top, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {100, 0}, {120, 120})
                      ->gameObject()
                      ->AddComponent<Image>();
    badge->sprite = kFixtureBadgeSprite;
    AddLabel("Title", top, {0, 0}, {700, 120}, "齿轮港 Gearhaven", 64, white);
    auto* ring = AddRect("Ring", top, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {110, 110})
                     ->gameObject()
                     ->AddComponent<Image>();
    ring->type = ImageType::Filled;
    ring->color = {1.0f, 0.8f, 0.2f, 1.0f};
    hud->ring = ring;

    hud->coins = AddRect("Coins", r, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -200}, {1000, 80})
                     ->gameObject()
                     ->AddComponent<Text>();
    hud->coins->SetText(FixtureHud::CoinsText(0));
    hud->coins->fontSize = 44;
    hud->coins->characterSpacing = 2;
    hud->coins->alignment = TextAnchor::MiddleCenter;
    hud->coins->raycastTarget = false;

    // Bottom panel: progress bar, button, code field, hint.
    Transform* panel = AddRect("Panel", r, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 520})->transform();
    panel->gameObject()->AddComponent<Image>()->color = {band.r, band.g, band.b, 0.85f};

    AddLabel("ProgressLabel", panel, {0, 220}, {800, 44}, "生产进度 Production", 30, white);
    auto* bar = AddCentred<Image>("ProgressBar", panel, {0, 180}, {800, 28});
    bar->color = {0.05f, 0.05f, 0.08f, 1.0f};
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    auto* fill = AddRect("Fill", bar->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                     ->gameObject()
                     ->AddComponent<Image>();
    fill->color = {0.3f, 0.85f, 0.4f, 1.0f};
    slider->fillRect = fill->rectTransform();
    hud->progress = slider;

    auto* button = AddCentred<Image>("TapButton", panel, {0, 60}, {460, 130});
    button->color = {0.95f, 0.55f, 0.15f, 1.0f};
    button->gameObject()->AddComponent<Button>()->onClick.AddListener(hud, [hud] { hud->Click(); });
    hud->buttonLabel = AddLabel("Label", button->transform(), {0, 0}, {440, 120}, "点我 Tap me", 48,
                                {0.12f, 0.08f, 0.02f, 1.0f});

    auto* box = AddCentred<Image>("CodeField", panel, {0, -90}, {640, 90});
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->characterLimit = 16;
    field->textComponent = AddLabel("CodeText", box->transform(), {0, 0}, {600, 90}, "", 36,
                                    {0.05f, 0.05f, 0.05f, 1.0f}, TextAnchor::MiddleLeft);
    field->placeholder =
        AddLabel("Placeholder", box->transform(), {0, 0}, {600, 90}, "输入兑换码 Type a code", 36,
                 {0.5f, 0.5f, 0.5f, 1.0f}, TextAnchor::MiddleLeft);

    AddLabel("Hint", panel, {0, -190}, {1040, 44}, "F3 显示名称 names · 点红色工位 tap the red station", 28,
             {0.75f, 0.78f, 0.85f, 1.0f});
}

}  // namespace

void FixtureSpinner::Update() {
    transform()->Rotate(Vec3(0, degreesPerSecond * Time::deltaTime(), 0));
}

void FixtureMover::Update() {
    Vec3 p = transform()->localPosition;
    p.z += direction_ * unitsPerSecond * Time::deltaTime();
    if (p.z >= toZ) {
        p.z = toZ;
        direction_ = -1.0f;
    } else if (p.z <= fromZ) {
        p.z = fromZ;
        direction_ = 1.0f;
    }
    transform()->localPosition = p;
}

void FixtureStation::OnPointerClick(const WorldPointerEvent&) {
    ++taps;
    if (auto* ps = GetComponent<ParticleSystem>()) ps->Play();
    if (auto* a = GetComponent<AudioSource>()) a->PlayOneShot(a->clip);
    Log::Info("Fixture: station tapped (" + std::to_string(taps) + ")");
}

std::string FixtureHud::CoinsText(int clicks) {
    return "<color=#FFD700>金币 Coins</color> " + std::to_string(clicks * 100);
}

void FixtureHud::Click() {
    ++clicks;
    if (coins) coins->SetText(CoinsText(clicks));
    if (buttonLabel) buttonLabel->SetText("再点 Again ×" + std::to_string(clicks));
    if (AudioSource* a = sound.Get()) a->PlayOneShot(a->clip);
    Log::Info("Fixture: button clicked (" + std::to_string(clicks) + ")");
}

void FixtureHud::Update() {
    const float t = Time::time();
    if (Image* r = ring.Get()) r->fillAmount = std::fmod(t, 4.0f) / 4.0f;
    if (Slider* s = progress.Get()) s->SetValue(std::fmod(t, 10.0f) / 10.0f);
}

void AddFixtureScene(Engine& engine) {
    if (engine.sceneManager().HasScene(kFixtureSceneName)) return;
    engine.sceneManager().AddScene(kFixtureSceneName, [&engine](Scene&) {
        BuildWorld(engine);
        BuildCanvas(engine);
        return true;
    });
}

void LoadFixtureScene(Engine& engine) {
    AddFixtureScene(engine);
    engine.sceneManager().LoadScene(kFixtureSceneName);
}

}  // namespace gearhaven
