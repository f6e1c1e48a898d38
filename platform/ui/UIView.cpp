/*
 * Keeps the view tree and turns changes to it into two kinds of pending work: window rectangles to
 * redraw and layout to run. Redraw marks climb from superview to superview and die at the first
 * one that is not drawn; a window at the top collects the rest. Layout and drawing go the other
 * way, parent before children. Geometry exists twice: layout and touches use the model frame_,
 * while drawing and redraw marks use the presentation frame, which differs during an animation.
 */
#include "platform/ui/UIView.h"

#include <algorithm>

#include "platform/foundation/NSNumber.h"
#include "platform/ui/NSCoder.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIViewAnimation.h"
#include "platform/ui/UIWindow.h"

NS_DEFINE_CLASS(UIView, UIResponder, {
  cls.addProperty("hidden", NSNumber::descriptor(), [](NSObject& self, const id& value) {
    auto number = std::dynamic_pointer_cast<NSNumber>(value);
    // A null value passes and means false; a value of another class is refused.
    if (value && !number) return false;
    static_cast<UIView&>(self).setHidden(number && number->boolValue());
    return true;
  });
  cls.addProperty<UIView, UIColor>("backgroundColor", &UIView::setBackgroundColor);
})

id UIView::init() {
  return initWithFrame(CGRectZero);
}

Strong<UIView> UIView::initWithFrame(const CGRect& frame) {
  setFrame(frame);
  return selfAs<UIView>();
}

id UIView::initWithCoder(NSCoder& coder) {
  frame_ = coder.decodeRectForKey("frame");
  backgroundColor_ = coder.decodeColorForKey("backgroundColor");
  cornerRadius_ = coder.decodeFloatForKey("cornerRadius", 0);
  hidden_ = coder.decodeBoolForKey("hidden", false);
  // Goes through the setter for its clamping: a decoded 1.5 is stored as 1.
  setAlpha(coder.decodeFloatForKey("alpha", 1));
  tag_ = coder.decodeIntForKey("tag", 0);
  // The current value is the default, so a setting made before decoding survives when the key is
  // absent.
  userInteractionEnabled_ =
      coder.decodeBoolForKey("userInteractionEnabled", userInteractionEnabled_);
  for (auto& subview : coder.decodeSubviews()) addSubview(subview);
  for (auto& constraint : coder.decodeConstraints()) addConstraint(constraint);
  return shared_from_this();
}

void UIView::setFrame(const CGRect& frame) {
  // Must be read before willChangeFrame, which may end a slide and so change what is drawn.
  CGRect before = drawnRectInWindow();
  UIViewAnimation::willChangeFrame(*this, frame_, frame);
  bool moved = frame_ != frame;
  frame_ = frame;
  // A plain change may also end a slide, which moves what is drawn without a new frame.
  CGRect after = drawnRectInWindow();
  // Compares what is drawn, not frame_. Halfway through a slide from x 0 to 100 the view is drawn
  // at 50; setting the same final frame again outside a block ends the slide, so the areas at 50
  // and at 100 are both marked although no layout is needed.
  if (after != before) {
    setNeedsDisplayOfDrawnRect(before);
    setNeedsDisplayOfDrawnRect(after);
  }
  if (moved) setNeedsLayout();
}

CGRect UIView::presentationFrame() const {
  return UIViewAnimation::presentationFrame(*this, frame_);
}

void UIView::addSubview(const Strong<UIView>& view) {
  if (!view || view.get() == this) return;
  auto keep = view;
  // A view that is already a subview here is taken out and pushed again, which brings it to the
  // top.
  view->removeFromSuperview();
  view->superview_ = weakSelfAs<UIView>();
  subviews_.push_back(view);
  view->didMoveToWindow();
  if (view->isDrawn()) setNeedsDisplayInWindowRect(view->drawnRectInWindow());
}

void UIView::removeFromSuperview() {
  auto parent = superview_.lock();
  if (!parent) return;
  // The superview's entry may be the last strong reference; this one keeps the view alive until
  // the method ends.
  auto keep = selfAs<UIView>();
  // Marked while still attached: without a superview the window position is lost and the mark has
  // no way up.
  if (isDrawn()) parent->setNeedsDisplayInWindowRect(drawnRectInWindow());
  std::erase(parent->subviews_, keep);
  superview_.reset();
  didMoveToWindow();
}

// The walk starts at the view itself, so a window answers with itself; a detached tree gives null.
Strong<UIWindow> UIView::window() const {
  for (auto view = std::const_pointer_cast<UIView>(
           std::static_pointer_cast<const UIView>(shared_from_this()));
       view; view = view->superview()) {
    if (auto window = std::dynamic_pointer_cast<UIWindow>(view)) return window;
  }
  return nullptr;
}

void UIView::setHidden(bool hidden) {
  if (hidden_ == hidden) return;
  hidden_ = hidden;
  // Goes through the superview because a view that has just been hidden would stop its own mark.
  // The rectangle is the same for showing and hiding, since drawnRectInWindow ignores this view's
  // flag.
  setNeedsDisplayOfDrawnRect(drawnRectInWindow());
}

void UIView::setAlpha(CGFloat alpha) {
  // NaN reads as fully transparent.
  alpha = alpha >= 0 ? std::min(alpha, 1.0f) : 0.0f;
  if (alpha_ == alpha) return;
  alpha_ = alpha;
  setNeedsDisplayOfDrawnRect(drawnRectInWindow());
}

void UIView::setBackgroundColor(const Strong<UIColor>& color) {
  if (backgroundColor_ == color) return;
  backgroundColor_ = color;
  setNeedsDisplay();
}

void UIView::setCornerRadius(CGFloat radius) {
  // Negative values and NaN both become 0, which means square corners.
  radius = radius > 0 ? radius : 0;
  if (cornerRadius_ == radius) return;
  cornerRadius_ = radius;
  setNeedsDisplay();
}

void UIView::addConstraint(const Strong<NSLayoutConstraint>& constraint) {
  if (!constraint) return;
  constraints_.push_back(constraint);
  ++constraintsMutations_;
  setNeedsUpdateConstraints();
}

void UIView::removeConstraint(const Strong<NSLayoutConstraint>& constraint) {
  // Removes every entry for this constraint. The counter moves only when something went, so a
  // removal without effect does not break a walk in progress.
  if (std::erase(constraints_, constraint) > 0) ++constraintsMutations_;
}

NSFastEnumeration<Strong<NSLayoutConstraint>> UIView::enumerateConstraints() const {
  return {constraints_, constraintsMutations_, "constraints of " + description()};
}

void UIView::updateConstraints() {
  needsUpdateConstraints_ = false;
}

void UIView::setNeedsUpdateConstraints() {
  needsUpdateConstraints_ = true;
  setNeedsLayout();
}

void UIView::setNeedsLayout() {
  needsLayout_ = true;
  // Ancestors are told but their needsLayout_ stays as it is: layoutIfNeeded visits all children
  // anyway and finds the flagged view.
  if (auto parent = superview_.lock()) parent->childNeedsLayout();
}

void UIView::childNeedsLayout() {
  if (auto parent = superview_.lock()) parent->childNeedsLayout();
}

void UIView::applyConstraintsIfNeeded() {
  bool pending =
      needsUpdateConstraints_ || std::any_of(constraints_.begin(), constraints_.end(),
                                             [](const auto& c) { return c->needsApplying(); });
  if (!pending) return;
  // Cleared first, so that a request made while constraints are applied stays for the next pass.
  // One pending constraint is enough to have all of them applied, in the order they were added.
  needsUpdateConstraints_ = false;
  // Copy: applying a constraint moves views but must not disturb this walk.
  auto constraints = constraints_;
  for (auto& constraint : constraints) constraint->apply();
}

void UIView::layoutIfNeeded() {
  // Comes first because constraints may change frames and so set needsLayout_, which the next
  // check then sees.
  applyConstraintsIfNeeded();
  if (needsLayout_) {
    // Cleared before the call, so a layout request made inside layoutSubviews is kept.
    needsLayout_ = false;
    layoutSubviews();
  }
  // A copy, because laying out a child may add or remove subviews here.
  auto children = subviews_;
  for (auto& child : children) child->layoutIfNeeded();
}

bool UIView::pointInside(CGPoint point) const {
  return bounds().contains(point);
}

Strong<UIView> UIView::hitTest(CGPoint point) {
  // Tested before the children, so a subview reaching outside these bounds is drawn there but gets
  // no touches there.
  if (!isDrawn() || !userInteractionEnabled_ || !pointInside(point)) return nullptr;
  // What is being animated is not where the touch expects it: it waits for the end.
  if (UIViewAnimation::isAnimating(*this)) return nullptr;
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    const auto& child = *it;
    // Moves the point into the child's coordinates: 30,50 with the child at 10,20 becomes 20,30.
    CGPoint local{point.x - child->frame_.x(), point.y - child->frame_.y()};
    if (auto hit = child->hitTest(local)) return hit;
  }
  return selfAs<UIView>();
}

CGRect UIView::frameInWindow() const {
  CGRect rect = frame_;
  // Stops below the topmost view, whose origin does not count: a view at 5,5 in one at 10,20 in a
  // window at 0,40 gives 15,25.
  for (auto parent = superview(); parent && parent->superview(); parent = parent->superview()) {
    rect.origin.x += parent->frame_.x();
    rect.origin.y += parent->frame_.y();
  }
  return rect;
}

CGPoint UIView::convertPointFromWindow(CGPoint point) const {
  if (!superview()) return point;
  CGRect inWindow = frameInWindow();
  return {point.x - inWindow.x(), point.y - inWindow.y()};
}

CGRect UIView::presentationFrameInWindow() const {
  CGRect rect = presentationFrame();
  // The window's own origin is not part of window coordinates.
  for (auto parent = superview(); parent && parent->superview(); parent = parent->superview()) {
    // Uses each ancestor's animated frame, so a resting view inside a sliding one moves along with
    // it.
    CGRect frame = parent->presentationFrame();
    rect.origin.x += frame.x();
    rect.origin.y += frame.y();
  }
  return rect;
}

CGRect UIView::drawnRectInWindow() const {
  CGRect inWindow = presentationFrameInWindow();
  CGRect own = presentationFrame();
  // drawnRect adds the view's own origin itself, so it is subtracted here to leave the
  // superview's: 110,70 in the window less 10,20 gives 100,50.
  return drawnRect(CGPoint{inWindow.x() - own.x(), inWindow.y() - own.y()});
}

// Subviews are not clipped to their superview, so they count wherever they are.
CGRect UIView::drawnRect(CGPoint origin) const {
  CGRect rect = presentationFrame();
  rect.origin.x += origin.x;
  rect.origin.y += origin.y;
  CGRect covered = rect;
  for (const auto& child : subviews_) {
    if (child->isDrawn()) covered = CGRectUnion(covered, child->drawnRect(rect.origin));
  }
  return covered;
}

void UIView::setNeedsDisplay() {
  setNeedsDisplayInWindowRect(presentationFrameInWindow());
}

void UIView::setNeedsDisplayInWindowRect(const CGRect& rect) {
  // Repeated at each superview on the way up, so one hidden ancestor is enough to drop the mark.
  if (!isDrawn() || CGRectIsEmpty(rect)) return;
  if (auto parent = superview_.lock()) parent->setNeedsDisplayInWindowRect(rect);
}

void UIView::setNeedsDisplayOfDrawnRect(const CGRect& rect) {
  if (CGRectIsEmpty(rect)) return;
  if (auto parent = superview_.lock()) {
    parent->setNeedsDisplayInWindowRect(rect);
  } else {
    setNeedsDisplayInWindowRect(rect);  // the window itself
  }
}

// State of one drawHierarchy call, shared by its two walks: findOpaqueCover sets the cover, then
// drawVisible skips drawing until it reaches it.
struct UIView::DrawPass {
  GraphicsContext& context;
  CGRect damage;
  const UIView* cover = nullptr;  // drawing starts here; null: with the first view
  bool reachedCover = false;
};

void UIView::drawHierarchy(GraphicsContext& context, const CGRect& damage) const {
  // Pixels the tree only partly covers at its edge are not its to draw.
  DrawPass pass{context, CGRectIntersection(context.alignToPixels(damage),
                                            context.snapToPixels(presentationFrame()))};
  if (CGRectIsEmpty(pass.damage)) return;
  findOpaqueCover(pass, CGPoint{0, 0});
  pass.reachedCover = pass.cover == nullptr;
  context.pushClip(pass.damage);
  // Beneath every view the window system shows black.
  context.clear(pass.cover ? *pass.cover->backgroundColor_ : *UIColor::blackColor());
  drawVisible(pass, CGPoint{0, 0});
  context.popClip();
}

// The last view in drawing order whose opaque background hides all of the damage: nothing
// drawn before it can show.
void UIView::findOpaqueCover(DrawPass& pass, CGPoint origin) const {
  if (!isDrawn()) return;
  CGRect rect = presentationFrame();
  rect.origin.x += origin.x;
  rect.origin.y += origin.y;
  // A view with rounded corners shows what lies beneath at its corners.
  if (backgroundColor_ && backgroundColor_->alpha() >= 1 && cornerRadius_ <= 0 &&
      CGRectContainsRect(rect, pass.damage)) {
    // Overwrites any earlier find: the walk follows drawing order, so the front-most cover
    // remains.
    pass.cover = this;
  }
  for (const auto& child : subviews_) child->findOpaqueCover(pass, rect.origin);
}

void UIView::drawVisible(DrawPass& pass, CGPoint origin) const {
  if (!isDrawn()) return;
  CGRect rect = presentationFrame();
  rect.origin.x += origin.x;
  rect.origin.y += origin.y;
  bool isCover = this == pass.cover;
  // Set on the shared pass, so it holds for all views visited afterwards, also those outside the
  // cover's subtree.
  if (isCover) pass.reachedCover = true;
  if (pass.reachedCover && CGRectIntersectsRect(rect, pass.damage)) {
    // The cover's background is the frame's clear colour.
    if (!isCover && backgroundColor_ && backgroundColor_->alpha() > 0) {
      if (cornerRadius_ > 0) {
        pass.context.fillRoundedRect(rect, cornerRadius_, *backgroundColor_);
      } else {
        pass.context.fillRect(rect, *backgroundColor_);
      }
    }
    // Only the content is clipped; the clip is gone before the subviews draw, since they may reach
    // outside.
    pass.context.pushClip(rect);
    drawContent(pass.context, rect);
    pass.context.popClip();
  }
  // Visited even when this view drew nothing: the cover may lie further down, or a subview may
  // meet the damage where its superview does not.
  for (const auto& child : subviews_) child->drawVisible(pass, rect.origin);
}
