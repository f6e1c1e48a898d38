// The slide-out promotion panel of the main screen. There is one panel per process: class
// initialisation makes it and every allocation of the class hands it out, so the interface
// description decodes into that panel. Decoding builds its picture and three invisible tap
// areas (collapse, open, promotion page) and schedules its collapse for a later pass of the run
// loop, so it starts collapsed. The class owns the panel for the whole process; the panel owns
// its picture view and buttons. Main thread only.
//
// The panel's `hidden` flag records whether it is collapsed and never hides the view:
// setHidden() replaces the view's own, while isHidden() still answers the view's hidden state.
#pragma once

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIView.h"

class KTMoreAppsView : public UIView {
  NS_DECLARE_CLASS(KTMoreAppsView)

 public:
  // Class initialisation: makes the one panel (base view only, no contents). Runs once; the
  // runtime sends it before the class serves its first operation.
  static void initialize();
  // A new, uninitialised panel made by the base allocation, past the class's own alloc. Only
  // initialize() uses it.
  static Strong<KTMoreAppsView> hiddenAlloc();
  // The one panel, with an owning reference for the caller. Never makes an object.
  static Strong<KTMoreAppsView> alloc();
  // The one panel. The first call sends it the plain init once more; later calls send nothing.
  static Strong<KTMoreAppsView> sharedInstance();

  // The base view's initialiser alone: no picture, no buttons, no clear background.
  Strong<UIView> initWithFrame(const CGRect& frame) override;
  // The base view's decoding, then the contents and the scheduled collapse.
  id initWithCoder(NSCoder& coder) override;
  void buildViewContents();
  void buildControls();
  void makeBgInvisible();

  // Slides the panel toward its superview's leading edge (90 points, 180 on a pad) along its
  // leading constraint, swaps the handle's buttons and shows the closed picture.
  void hide();
  // Slides the panel back to the leading edge and shows the open picture.
  void show();
  // Opens the promotion page in the system browser; changes nothing on the panel.
  void launchBrowser();

  // The collapsed flag; the view stays shown whatever it says.
  bool hidden() const { return _hidden; }
  void setHidden(bool hidden) override { _hidden = hidden; }

  Strong<UIImageView> moreAppsImageView() const { return _moreAppsImageView; }
  void setMoreAppsImageView(const Strong<UIImageView>& imageView);
  Strong<UIButton> btnShow() const { return _btnShow; }
  void setBtnShow(const Strong<UIButton>& button);
  Strong<UIButton> btnLaunchBrowser() const { return _btnLaunchBrowser; }
  void setBtnLaunchBrowser(const Strong<UIButton>& button);
  Strong<UIButton> btnHide() const { return _btnHide; }
  void setBtnHide(const Strong<UIButton>& button);

  // How many times initWithFrame: has run on a panel in this process (every init arrives
  // there). Read-only, for tests.
  static int initWithFrameCallsForTesting();

 private:
  // Gives the leading constraint the offset and slides the frame's x there.
  void slideTo(CGFloat offset);
  // The first constraint of the superview that ties this panel's leading edge to the
  // superview's leading edge receives the constant.
  void setLeadingConstant(CGFloat constant);
  // Reads the picture anew and gives it to the image view (empty when it cannot be read).
  void showPicture(const char* name);

  bool _hidden = false;
  Strong<UIImageView> _moreAppsImageView;  // owned
  Strong<UIButton> _btnShow;               // owned
  Strong<UIButton> _btnLaunchBrowser;      // owned
  Strong<UIButton> _btnHide;               // owned
};
