#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Drawable.h"

namespace {
// The view moved to the nearest art pixel, so pixel art placed on the world's art grid lands on the
// canvas's art grid and the whole picture keeps its relations while the camera glides.
void SnapToArtPixels(Camera::View& v) {
  const float step = Canvas::kArtPixel / v.pixelsPerUnit;  // world units per art pixel
  const float halfW = (v.right - v.left) * 0.5f, halfH = (v.top - v.bottom) * 0.5f;
  v.centreX = std::round(v.centreX / step) * step;
  v.centreY = std::round(v.centreY / step) * step;
  v.left = v.centreX - halfW, v.right = v.centreX + halfW;
  v.bottom = v.centreY - halfH, v.top = v.centreY + halfH;
}
}  // namespace

void RenderSystem::Add(Drawable* d) {
  if (d->slot_ >= 0) return;
  d->slot_ = static_cast<int>(drawables_.size());
  drawables_.push_back(d);
}

void RenderSystem::Remove(Drawable* d) {
  if (d->slot_ < 0) return;
  size_t slot = static_cast<size_t>(d->slot_);
  drawables_[slot] = drawables_.back();
  drawables_[slot]->slot_ = static_cast<int>(slot);
  drawables_.pop_back();
  d->slot_ = -1;
  visible_.clear();  // it may be gone before the next pass
}

void RenderSystem::Add(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void RenderSystem::Remove(Camera* c) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
  visible_.clear();
}

void RenderSystem::Render(Canvas& canvas) {
  canvas.ResetStats();
  if (cameras_.empty()) {
    canvas.Clear({0, 0, 0, 255});
    visible_.clear();
    return;
  }
  // Cameras by depth; equal depths keep the order they were switched on in.
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j)
      std::swap(cameras_[j - 1], cameras_[j]);
  for (Camera* camera : cameras_) {
    canvas.BeginWorld();
    if (camera->clearBackground) canvas.Clear(camera->background);
    Camera::View view = camera->MakeView();
    SnapToArtPixels(view);
    visible_.clear();
    for (Drawable* d : drawables_) {
      if (!d->visible || d->overlay || !(camera->cullingMask & (1u << d->gameObject().layer()))) continue;
      if (!d->Prepare(view)) continue;
      if (std::isnan(d->depthZ_)) d->depthZ_ = 0;  // a NaN would break the sort's ordering
      visible_.push_back(d);
    }
    std::sort(visible_.begin(), visible_.end(), [](const Drawable* a, const Drawable* b) {
      if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
      if (a->depthZ_ != b->depthZ_) return a->depthZ_ > b->depthZ_;
      return a->order_ < b->order_;
    });
    for (Drawable* d : visible_) d->Draw(canvas, view);
    canvas.EndWorld();
  }
  canvas.Flush();
}

void RenderSystem::RenderOverlays(Canvas& canvas) {
  const Camera::View screen;  // overlays draw in the layout's pixels
  std::vector<Drawable*> over;
  for (Drawable* d : drawables_)
    if (d->visible && d->overlay && d->Prepare(screen)) over.push_back(d);
  if (over.empty()) return;
  std::stable_sort(over.begin(), over.end(),
                   [](const Drawable* a, const Drawable* b) { return a->sortingOrder < b->sortingOrder; });
  for (Drawable* d : over) d->Draw(canvas, screen);
  canvas.Flush();
}
