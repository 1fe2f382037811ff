#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/automation/automation.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/particle_burst.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {
RenderSystem* gInstalled = nullptr;
}

RenderSystem::RenderSystem(Graphics& graphics) : _graphics(&graphics) { Attach(graphics); }

RenderSystem::~RenderSystem() {
  if (gInstalled == this) {
    gInstalled = nullptr;
    Automation::SetScreenshotter(nullptr);
  }
}

RenderSystem& RenderSystem::Install(Engine& engine, Graphics& graphics) {
  RenderSystem* system = engine.GetSystem<RenderSystem>();
  if (system) {
    system->Attach(graphics);
  } else {
    system =
        &engine.AddSystem(std::make_unique<RenderSystem>(graphics), SystemPriority::kWorldRender);
  }
  gInstalled = system;
  Automation::SetScreenshotter(
      [system](const std::string& path) { return system->SaveScreenshot(path); });
  return *system;
}

void RenderSystem::Attach(Graphics& graphics) {
  _graphics = &graphics;
  Graphics::SetCurrent(&graphics);
  // Pictures the game registered stay; only their textures move to the new surface.
  if (_textures)
    _textures->SetGraphics(&graphics);
  else
    _textures = std::make_unique<ProceduralTextures>(&graphics);
  _textures->CreateAll();
}

ProceduralTextures& RenderSystem::Textures() {
  if (gInstalled) return gInstalled->textures();
  static ProceduralTextures withoutSurface(nullptr);
  return withoutSurface;
}

void RenderSystem::CollectVisible(std::vector<Renderer*>& out) const {
  Engine::Get().scenes().Visit([&](SceneObject& object) {
    if (!object.activeSelf() || object.destroyed()) return false;
    for (const auto& component : object.components())
      if (auto* renderer = dynamic_cast<Renderer*>(component.get()))
        if (renderer->enabled()) out.push_back(renderer);
    return true;
  });
}

void RenderSystem::LateFrame() {
  float dt = Engine::Get().clock().deltaTime();
  Engine::Get().scenes().Visit([&](SceneObject& object) {
    if (!object.activeSelf() || object.destroyed()) return false;
    for (const auto& component : object.components())
      if (auto* burst = dynamic_cast<ParticleBurst*>(component.get())) burst->Simulate(dt);
    return true;
  });
}

void RenderSystem::Render() {
  _lastDrawn.clear();
  Camera* camera = Camera::main();
  _graphics->SetClip({});
  _graphics->Clear(camera ? camera->backgroundColor() : kNoCameraBackground);
  if (!camera) return;
  RenderContext context{
      *_graphics, RenderView(camera->ScreenToWorldRect(), _graphics->width(), _graphics->height()),
      _textures.get()};
  std::vector<Renderer*> renderers;
  CollectVisible(renderers);
  std::stable_sort(renderers.begin(), renderers.end(), [](const Renderer* a, const Renderer* b) {
    return a->sortingOrder() < b->sortingOrder();
  });
  for (Renderer* renderer : renderers) {
    if (!context.view.Overlaps(renderer->bounds())) continue;
    renderer->Draw(context);
    _lastDrawn.push_back(renderer);
  }
}

Status RenderSystem::SaveScreenshot(const std::string& path) { return _graphics->SavePng(path); }

}  // namespace engine
