#include "platform/ui/UIViewAnimation.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/foundation/NSRunLoop.h"
#include "platform/ui/UIView.h"

namespace {

struct FrameAnimation {
  Weak<UIView> view;
  CGRect from, to;
  NSTimeInterval start = 0, duration = 0;
  CGRect shown;  // what the view covered when last marked for redrawing, in window points
};

struct PendingBlock {
  NSTimeInterval duration = UIViewAnimation::kDefaultDuration;
  std::vector<FrameAnimation> animations;
};

std::vector<PendingBlock> openBlocks;
std::map<const UIView*, FrameAnimation> running;

float easeInOut(float t) {
  return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
}

CGFloat lerp(CGFloat a, CGFloat b, float t) {
  return a + (b - a) * t;
}

// The view's unfinished animation and how far it has come (0 to 1), or nothing.
const FrameAnimation* unfinishedAnimationOf(const UIView& view, float& progress) {
  auto it = running.find(&view);
  // A dead view's slide does not pass to a new view at the same address.
  if (it == running.end() || it->second.view.lock().get() != &view) return nullptr;
  const FrameAnimation& a = it->second;
  NSTimeInterval now = NSRunLoop::mainRunLoop().now();
  progress = static_cast<float>(std::clamp((now - a.start) / a.duration, 0.0, 1.0));
  return progress < 1 ? &a : nullptr;
}

void markDrawnRect(UIView& view, const CGRect& rect) {
  if (!view.isDrawn()) return;
  if (auto parent = view.superview()) parent->setNeedsDisplayInWindowRect(rect);
}

}  // namespace

void UIViewAnimation::beginAnimations(const char*, void*) {
  openBlocks.emplace_back();
}

void UIViewAnimation::setAnimationDuration(NSTimeInterval duration) {
  if (!openBlocks.empty()) openBlocks.back().duration = duration;
}

void UIViewAnimation::commitAnimations() {
  if (openBlocks.empty()) return;
  PendingBlock block = std::move(openBlocks.back());
  openBlocks.pop_back();
  NSTimeInterval now = NSRunLoop::mainRunLoop().now();
  for (auto& animation : block.animations) {
    auto view = animation.view.lock();
    if (!view || block.duration <= 0) continue;
    animation.start = now;
    animation.duration = block.duration;
    CGRect before = view->drawnRectInWindow();
    auto& started = running[view.get()] = animation;
    // The slide starts where the view was drawn, which need not be its new frame.
    started.shown = view->drawnRectInWindow();
    markDrawnRect(*view, before);
    markDrawnRect(*view, started.shown);
  }
}

void UIViewAnimation::willChangeFrame(UIView& view, const CGRect& from, const CGRect& to) {
  if (openBlocks.empty()) {
    running.erase(&view);  // a plain change ends any slide in progress
    return;
  }
  // Start from where the view is drawn now, so a new slide continues a running one.
  CGRect start = presentationFrame(view, from);
  auto& pending = openBlocks.back().animations;
  auto it = std::find_if(pending.begin(), pending.end(),
                         [&](const FrameAnimation& a) { return a.view.lock().get() == &view; });
  if (it != pending.end()) {
    it->to = to;
  } else {
    pending.push_back({view.weakSelfAs<UIView>(), start, to, 0, 0, CGRectZero});
  }
}

CGRect UIViewAnimation::presentationFrame(const UIView& view, const CGRect& modelFrame) {
  float t = 0;
  const FrameAnimation* animation = unfinishedAnimationOf(view, t);
  if (!animation) return modelFrame;
  const FrameAnimation& a = *animation;
  float e = easeInOut(t);
  return CGRectMake(lerp(a.from.x(), a.to.x(), e), lerp(a.from.y(), a.to.y(), e),
                    lerp(a.from.width(), a.to.width(), e), lerp(a.from.height(), a.to.height(), e));
}

bool UIViewAnimation::advance(NSTimeInterval now) {
  for (auto it = running.begin(); it != running.end();) {
    auto view = it->second.view.lock();
    bool done = !view || now >= it->second.start + it->second.duration;
    if (done) {
      CGRect shown = it->second.shown;
      it = running.erase(it);
      // Erased first, so that the view is marked where it now rests: its frame.
      if (view) {
        markDrawnRect(*view, shown);
        markDrawnRect(*view, view->drawnRectInWindow());
      }
      continue;
    }
    // Each step redraws where the view was and where it is now.
    CGRect shown = view->drawnRectInWindow();
    markDrawnRect(*view, it->second.shown);
    markDrawnRect(*view, shown);
    it->second.shown = shown;
    ++it;
  }
  return !running.empty();
}

bool UIViewAnimation::isAnimating(const UIView& view) {
  float progress = 0;
  return unfinishedAnimationOf(view, progress) != nullptr;
}

bool UIViewAnimation::isRunning() {
  return !running.empty();
}

void UIViewAnimation::reset() {
  openBlocks.clear();
  running.clear();
}
