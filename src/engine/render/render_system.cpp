/*
 * Draws a frame by walking the loaded scenes for renderers, sorting them, skipping those outside
 * the camera's view and recording the rest as drawn. Screenshots and the drawn list both go
 * through Engine::DrawFrame first, so they reflect a finished frame. Automation holds a callback
 * that captures this object, so the destructor withdraws it.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/automation/automation.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/particle_burst.h"
#include "engine/render/renderer.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine, Graphics& graphics)
    : _engine(engine), _graphics(&graphics) {
  engine.automation().SetScreenshotter(
      [this](const std::string& path) { return SaveScreenshot(path); });
}

RenderSystem::~RenderSystem() { _engine.automation().SetScreenshotter(nullptr); }

void RenderSystem::CollectVisible(std::vector<Renderer*>& out) const {
  _engine.scenes().Visit([&](SceneObject& object) {
    // Only the object's own flag is tested, so children of an inactive parent stay out because
    // false ends the descent here.
    if (!object.activeSelf() || object.destroyed()) return false;
    for (const auto& component : object.components())
      if (auto* renderer = dynamic_cast<Renderer*>(component.get()))
        if (renderer->enabled()) out.push_back(renderer);
    return true;
  });
}

void RenderSystem::LateFrame() {
  float dt = _engine.clock().deltaTime();
  const std::vector<ParticleBurst*>& bursts = ParticleBurst::all();
  for (size_t i = 0; i < bursts.size(); ++i)
    if (bursts[i]->activeInHierarchy()) bursts[i]->Simulate(dt);
}

void RenderSystem::Render() {
  // Emptied before the camera check, so a frame without a camera reports nothing drawn.
  _lastDrawn.clear();
  Camera* camera = _engine.scenes().mainCamera();
  _graphics->SetClip({});
  _graphics->Clear(camera ? camera->backgroundColor() : kNoCameraBackground);
  if (!camera) return;
  RenderContext context{
      *_graphics, RenderView(camera->ScreenToWorldRect(), _graphics->width(), _graphics->height()),
      &_engine.textures()};
  std::vector<Renderer*> renderers;
  CollectVisible(renderers);
  // Stability keeps hierarchy order among equals: orders 1, 0, 1 draw as second, first, third.
  std::stable_sort(renderers.begin(), renderers.end(), [](const Renderer* a, const Renderer* b) {
    return a->sortingOrder() < b->sortingOrder();
  });
  for (Renderer* renderer : renderers) {
    if (!context.view.Overlaps(renderer->bounds())) continue;
    renderer->Draw(context);
    _lastDrawn.push_back(renderer);
  }
}

Status RenderSystem::SaveScreenshot(const std::string& path) {
  _engine.DrawFrame();
  return _graphics->SavePng(path);
}

const std::vector<const Renderer*>& RenderSystem::lastDrawn() const {
  _engine.DrawFrame();
  return _lastDrawn;
}

}  // namespace engine
