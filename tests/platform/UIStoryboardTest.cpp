/*
 * Checks how storyboard text becomes screens, views and connections, and how broken text is
 * refused. Probe classes, registered by name before each test, write what happens to them into one
 * shared list, which gives the order of the loading steps. Parsing the text reports unknown
 * classes as warnings and other mistakes as errors with file and line; making a screen comes next,
 * and its views are built only when view() is first called. A table of broken texts drives one
 * test that compares the line and part of the message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NSNumber.h"
#include "platform/ui/InterfaceDescriptionError.h"
#include "platform/ui/NSCoder.h"
#include "platform/ui/PlatformClasses.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIStoryboard.h"

namespace {

// The log shared by the probes. It outlives a test, so SetUp empties it, and a test that loads a
// view first clears it again before watching for actions.
std::vector<std::string> events;

// A view that logs its creation, its decoding and the values set on it.
class ProbeView : public UIView {
  NS_DECLARE_CLASS(ProbeView)

 public:
  // Logs before the base class decodes, then leaves the frame and the rest to UIView; without that
  // call the frame test below would fail.
  id initWithCoder(NSCoder& coder) override {
    events.push_back("initWithCoder " + coder.decodeStringForKey("id"));
    return UIView::initWithCoder(coder);
  }
  // Takes any key and passes none on to UIView, so a made-up key such as "flag" does not fail. A
  // boolean arrives as an NSNumber and YES is logged as 1; a value of another class is logged as
  // "?".
  void setValueForKey(const id& value, const std::string& key) override {
    auto number = std::dynamic_pointer_cast<NSNumber>(value);
    events.push_back("setValue " + key + "=" + (number ? number->description() : "?"));
  }
};

// The class says that it decides its own keys, which lets the scene set "flag" on it, while a
// plain UIView refuses the unknown key "glow" in the broken cases. Its own alloc is there to log
// the moment of creation, ahead of initWithCoder.
NS_DEFINE_CLASS(ProbeView, UIView, {
  cls.decidesItsOwnKeys = true;
  cls.alloc = []() -> id {
    events.push_back("alloc");
    return std::make_shared<ProbeView>();
  };
})

class ProbeController : public UIViewController {
  NS_DECLARE_CLASS(ProbeController)

 public:
  // Called when the outlet is connected; logs whether a view came with it.
  void setProbe(const Strong<ProbeView>& view) {
    events.push_back(std::string("outlet ") + (view ? "set" : "empty"));
    probe = view;
  }
  void viewDidLoad() override { events.push_back("viewDidLoad"); }
  // Ignores the sender; only the fact of the call matters.
  void poke(const id&) { events.push_back("poke"); }
  // Weak, so the controller does not keep the view alive. It can be locked in the test because the
  // view hierarchy owns the view.
  Weak<ProbeView> probe;
};

// These are the names that the scenes use: the outlet "probe" and the action "poke:", colon
// included. The setter's parameter type makes the outlet accept a ProbeView, which is why one
// broken case is refused for connecting a plain UIView.
NS_DEFINE_CLASS(ProbeController, UIViewController, {
  cls.addOutlet("probe", &ProbeController::setProbe);
  cls.addMethod<ProbeController, NSObject>("poke:", &ProbeController::poke);
})

class StoryboardTest : public ::testing::Test {
 protected:
  // The probes must be in the registry before any text is parsed; an unknown customClass would
  // otherwise fall back to the base class and nothing would be logged.
  void SetUp() override {
    registerPlatformClasses();
    ClassRegistry::shared().add(ProbeView::descriptor());
    ClassRegistry::shared().add(ProbeController::descriptor());
    events.clear();
  }
};

// The probe view comes first and the button last among the root's subviews, and the action test
// finds the button by that position. The connections name both by id.
const char* kProbeScene = R"(<storyboard initialViewController="probe">
  <viewController id="probe" customClass="ProbeController">
    <view id="root" frame="0 0 320 568">
      <view id="p" customClass="ProbeView" frame="10 20 30 40">
        <userDefinedRuntimeAttributes>
          <userDefinedRuntimeAttribute keyPath="flag" type="boolean" value="YES"/>
        </userDefinedRuntimeAttributes>
      </view>
      <button id="b" frame="0 0 50 50" title="Go"/>
    </view>
    <connections>
      <outlet property="probe" destination="p"/>
      <action selector="poke:" source="b" event="touchUpInside"/>
    </connections>
  </viewController>
</storyboard>)";

// Making the controller builds no view. The first view() then creates and decodes the views,
// connects the outlets, sets the runtime attributes and calls viewDidLoad, in that order, so
// viewDidLoad can count on outlets and attributes being there.
TEST_F(StoryboardTest, DecodesInTheFrameworksOrder) {
  auto storyboard = UIStoryboard::storyboardWithText("Probe.storyboard", kProbeScene);
  auto controller =
      std::dynamic_pointer_cast<ProbeController>(storyboard->instantiateInitialViewController());
  ASSERT_TRUE(controller);
  EXPECT_TRUE(events.empty()) << "the view loads on first use";
  controller->view();
  EXPECT_EQ(events, (std::vector<std::string>{"alloc", "initWithCoder p", "outlet set",
                                              "setValue flag=1", "viewDidLoad"}));
  auto probe = controller->probe.lock();
  ASSERT_TRUE(probe);
  // The frame in the scene reached the view through UIView's own initWithCoder.
  EXPECT_EQ(probe->frame(), CGRectMake(10, 20, 30, 40));
  EXPECT_EQ(probe->superview(), controller->view());
}

TEST_F(StoryboardTest, ActionsReachTheControllerOnTheirEvent) {
  auto storyboard = UIStoryboard::storyboardWithText("Probe.storyboard", kProbeScene);
  auto controller = storyboard->instantiateInitialViewController();
  // The call of view() loads the scene, and the button is its last subview.
  auto button = std::dynamic_pointer_cast<UIButton>(controller->view()->subviews().back());
  ASSERT_TRUE(button);
  // Drops the entries made by loading, so that what follows holds just the actions.
  events.clear();
  // The action is tied to touchUpInside, so another event of the same button must not fire it.
  button->sendActionsForControlEvents(UIControlEventTouchDown);
  EXPECT_TRUE(events.empty());
  button->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(events, std::vector<std::string>{"poke"});
}

// An unknown class name is a warning and not an error: loading goes on with the class that the
// element stands for, UILabel for a label and not a bare UIView.
TEST_F(StoryboardTest, UnknownClassFallsBackToTheBaseClassWithAWarning) {
  testing::internal::CaptureStderr();
  auto storyboard = UIStoryboard::storyboardWithText("Fallback.storyboard",
                                                     R"(<storyboard initialViewController="s">
  <viewController id="s" customClass="NoSuchController">
    <view id="v" frame="0 0 10 10">
      <label id="l" customClass="NoSuchLabel" frame="0 0 5 5" text="hi"/>
    </view>
  </viewController>
</storyboard>)");
  // Capturing ends before a screen is made, so the warnings must come from reading the text.
  std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_NE(warnings.find(
                "Fallback.storyboard:2: unknown class 'NoSuchController', using UIViewController"),
            std::string::npos)
      << warnings;
  EXPECT_NE(warnings.find("Fallback.storyboard:4: unknown class 'NoSuchLabel', using UILabel"),
            std::string::npos)
      << warnings;
  auto controller = storyboard->instantiateInitialViewController();
  ASSERT_TRUE(controller);
  // Compares the exact class, which a cast would not do, since a cast accepts subclasses too.
  EXPECT_EQ(controller->objectClass(), UIViewController::class_());
  auto label = std::dynamic_pointer_cast<UILabel>(controller->view()->subviews().at(0));
  ASSERT_TRUE(label);
  // The label still gets its attributes after the fallback.
  EXPECT_EQ(label->text(), "hi");
}

// The navigation controller names its root by id, and making it also makes that root and puts it
// in the stack.
TEST_F(StoryboardTest, NavigationControllerShowsItsRootAndPushesAtOnce) {
  auto storyboard =
      UIStoryboard::storyboardWithText("Nav.storyboard", R"(<storyboard initialViewController="n">
  <navigationController id="n" rootViewController="a"/>
  <viewController id="a"><view id="av" frame="0 0 320 568"/></viewController>
  <viewController id="b"><view id="bv" frame="0 0 320 568"/></viewController>
</storyboard>)");
  auto nav = std::dynamic_pointer_cast<UINavigationController>(
      storyboard->instantiateInitialViewController());
  ASSERT_TRUE(nav);
  auto root = nav->topViewController();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->navigationController(), nav);
  // Screen "b" is reachable by its id alone and belongs to no stack until it is pushed.
  auto second = storyboard->instantiateViewControllerWithIdentifier("b");
  EXPECT_FALSE(second->navigationController());
  nav->pushViewController(second, false);
  // The push itself loads the view; nothing has called view() on this screen before.
  EXPECT_TRUE(second->isViewLoaded());
  // The last subview is drawn on top, so this is the screen that shows.
  EXPECT_EQ(nav->view()->subviews().back(), second->view());
  EXPECT_EQ(nav->popViewControllerAnimated(false), second);
  EXPECT_FALSE(second->navigationController());
  EXPECT_EQ(nav->view()->subviews().back(), root->view());
  // The root can't be popped, so a second pop gives null.
  EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr);
}

// One text that must be refused, with the error expected for it.
struct BrokenCase {
  // Shown when the text is wrongly accepted, and turned into the test's name, so it must be
  // unique.
  const char* name;
  const char* text;
  // Counted from 1 within the text; each newline in the literal moves it on.
  int line;
  // A part of the expected message, not the whole of it.
  const char* message;
};

class BrokenStoryboardTest : public StoryboardTest,
                             public ::testing::WithParamInterface<BrokenCase> {};

// Parsing alone must throw, since no screen is made. FAIL runs if it does not, and an exception of
// another type leaves the try block and fails the test as well.
TEST_P(BrokenStoryboardTest, FailsWithOneClearMessage) {
  const BrokenCase& c = GetParam();
  try {
    UIStoryboard::storyboardWithText("Broken.storyboard", c.text);
    FAIL() << "no error for " << c.name;
  } catch (const InterfaceDescriptionError& error) {
    EXPECT_EQ(error.file(), "Broken.storyboard");
    // Prints the full error on a mismatch, so that a wrong line can be traced without a debugger.
    EXPECT_EQ(error.line(), c.line) << error.what();
    EXPECT_NE(error.message().find(c.message), std::string::npos) << error.what();
  }
}

#define SCENE(body)                                                     \
  "<storyboard initialViewController=\"s\">\n<viewController id=\"s\" " \
  "customClass=\"ProbeController\">\n" body "\n</viewController>\n</storyboard>"

const BrokenCase kBrokenCases[] = {
    BrokenCase{"empty", "", 1, "not well-formed XML"},
    BrokenCase{"unclosed", "<storyboard initialViewController=\"s\">\n<viewController id=\"s\">\n",
               2, "not well-formed XML"},
    BrokenCase{"wrong root", "<nib/>", 1, "top element must be <storyboard>"},
    BrokenCase{
        "no initial",
        "<storyboard initialViewController=\"x\">\n<viewController id=\"s\"/>\n</storyboard>", 1,
        "initial view controller 'x' is not in the file"},
    BrokenCase{"duplicate screen",
               "<storyboard initialViewController=\"s\">\n<viewController "
               "id=\"s\"/>\n<viewController id=\"s\"/>\n</storyboard>",
               3, "a second screen with the id 's'"},
    BrokenCase{"bad frame", SCENE("<view id=\"v\" frame=\"0 0 abc 10\"/>"), 3,
               "'frame' must be a rectangle"},
    BrokenCase{"negative size", SCENE("<view id=\"v\" frame=\"0 0 -5 10\"/>"), 3,
               "'frame' must be a rectangle"},
    BrokenCase{"infinite frame", SCENE("<view id=\"v\" frame=\"0 0 inf 10\"/>"), 3,
               "'frame' must be a rectangle"},
    BrokenCase{"frame past float range", SCENE("<view id=\"v\" frame=\"1e39 0 10 10\"/>"), 3,
               "'frame' must be a rectangle"},
    BrokenCase{"constant past float range",
               SCENE("<view id=\"v\" frame=\"0 0 1 1\">\n<constraints><constraint "
                     "firstItem=\"v\" firstAttribute=\"width\" constant=\"-1e40\"/>"
                     "</constraints></view>"),
               4, "'constant' must be a number"},
    BrokenCase{"missing frame", SCENE("<view id=\"v\"/>"), 3, "needs a frame"},
    BrokenCase{"negative line count",
               SCENE("<label id=\"v\" frame=\"0 0 1 1\" numberOfLines=\"-1\"/>"), 3,
               "'numberOfLines' must be a whole number, 0 or more"},
    BrokenCase{"outlet of the wrong class",
               SCENE("<view id=\"v\" frame=\"0 0 1 1\"/>\n<connections><outlet property=\"probe\" "
                     "destination=\"v\"/></connections>"),
               4, "outlet 'probe' holds a ProbeView, not a UIView"},
    BrokenCase{"key the view does not take",
               SCENE("<view id=\"v\" frame=\"0 0 1 1\"><userDefinedRuntimeAttributes>\n"
                     "<userDefinedRuntimeAttribute keyPath=\"glow\" type=\"boolean\" "
                     "value=\"YES\"/></userDefinedRuntimeAttributes></view>"),
               4, "not key value coding-compliant for the key glow"},
    BrokenCase{"bad colour", SCENE("<view id=\"v\" frame=\"0 0 1 1\" backgroundColor=\"#12345\"/>"),
               3, "'backgroundColor' must be a colour"},
    BrokenCase{"negative corner radius",
               SCENE("<view id=\"v\" frame=\"0 0 1 1\" cornerRadius=\"-2\"/>"), 3,
               "'cornerRadius' must be a number, 0 or more"},
    BrokenCase{"caps of three sides",
               SCENE("<imageView id=\"v\" frame=\"0 0 1 1\" capInsets=\"4 4 4\"/>"), 3,
               "'capInsets' must be insets"},
    BrokenCase{"negative title inset",
               SCENE("<button id=\"v\" frame=\"0 0 1 1\" titleEdgeInsets=\"0 -3 0 0\"/>"), 3,
               "'titleEdgeInsets' must be insets"},
    BrokenCase{"unknown attribute", SCENE("<view id=\"v\" frame=\"0 0 1 1\" colour=\"red\"/>"), 3,
               "unknown attribute 'colour'"},
    BrokenCase{"unknown element", SCENE("<view id=\"v\" frame=\"0 0 1 1\"><slider/></view>"), 3,
               "unexpected <slider>"},
    BrokenCase{
        "bad font",
        SCENE("<label id=\"v\" frame=\"0 0 1 1\"><font size=\"0\" system=\"bold\"/></label>"), 3,
        "<font> needs a positive size"},
    BrokenCase{"no such outlet",
               SCENE("<view id=\"v\" frame=\"0 0 1 1\"/>\n<connections><outlet property=\"nope\" "
                     "destination=\"v\"/></connections>"),
               4, "has no outlet 'nope'"},
    BrokenCase{"outlet to nothing",
               SCENE("<view id=\"v\" frame=\"0 0 1 1\"/>\n<connections><outlet property=\"probe\" "
                     "destination=\"w\"/></connections>"),
               4, "outlet destination 'w' is not in this screen"},
    BrokenCase{"no such action",
               SCENE("<button id=\"b\" frame=\"0 0 1 1\"/>\n<connections><action "
                     "selector=\"nope:\" source=\"b\" event=\"touchUpInside\"/></connections>"),
               4, "has no action 'nope:'"},
    BrokenCase{"action from a non-control",
               SCENE("<view id=\"b\" frame=\"0 0 1 1\"/>\n<connections><action selector=\"poke:\" "
                     "source=\"b\" event=\"touchUpInside\"/></connections>"),
               4, "is no control"},
    BrokenCase{"bad event",
               SCENE("<button id=\"b\" frame=\"0 0 1 1\"/>\n<connections><action "
                     "selector=\"poke:\" source=\"b\" event=\"tap\"/></connections>"),
               4, "unknown event 'tap'"},
    BrokenCase{"segue to nowhere",
               SCENE("<button id=\"b\" frame=\"0 0 1 1\"/>\n<connections><segue destination=\"x\" "
                     "source=\"b\" event=\"touchUpInside\"/></connections>"),
               4, "segue destination 'x'"},
    BrokenCase{"bad constraint",
               SCENE("<view id=\"v\" frame=\"0 0 1 1\"><constraints>\n<constraint firstItem=\"v\" "
                     "firstAttribute=\"sideways\"/></constraints></view>"),
               4, "unknown firstAttribute 'sideways'"},
    BrokenCase{"class of the wrong kind",
               SCENE("<label id=\"v\" customClass=\"ProbeView\" frame=\"0 0 1 1\"/>"), 3,
               "'ProbeView' is not a kind of UILabel"},
    BrokenCase{
        "bad runtime attribute",
        SCENE("<view id=\"v\" frame=\"0 0 1 "
              "1\"><userDefinedRuntimeAttributes>\n<userDefinedRuntimeAttribute keyPath=\"hidden\" "
              "type=\"boolean\" value=\"maybe\"/></userDefinedRuntimeAttributes></view>"),
        4, "cannot hold \"maybe\""},
    BrokenCase{"runtime attribute of the wrong class",
               SCENE("<view id=\"v\" frame=\"0 0 1 1\"><userDefinedRuntimeAttributes>\n"
                     "<userDefinedRuntimeAttribute keyPath=\"hidden\" type=\"string\" "
                     "value=\"YES\"/></userDefinedRuntimeAttributes></view>"),
               4, "the key hidden of UIView takes a NSNumber, not a value of type 'string'"},
    BrokenCase{"colour given as a number",
               SCENE("<view id=\"v\" frame=\"0 0 1 1\"><userDefinedRuntimeAttributes>\n"
                     "<userDefinedRuntimeAttribute keyPath=\"backgroundColor\" type=\"number\" "
                     "value=\"1\"/></userDefinedRuntimeAttributes></view>"),
               4, "the key backgroundColor of UIView takes a UIColor"}};

// Runs the test once per table row, so a new row needs no further code.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenStoryboardTest, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in such
                           // names, so "wrong root" becomes "wrong_root". Two names must not
                           // become equal this way.
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// The storyboard is asked for as "Main", and the error names the file with its extension added.
TEST_F(StoryboardTest, MissingFileIsReportedByName) {
  // A bundle over a folder that does not exist, so the lookup can't find the file.
  auto bundle = std::make_shared<NSBundle>("/nonexistent");
  try {
    UIStoryboard::storyboardWithName("Main", bundle);
    FAIL();
  } catch (const InterfaceDescriptionError& error) {
    EXPECT_EQ(error.file(), "Main.storyboard");
    EXPECT_NE(error.message().find("missing"), std::string::npos);
  }
}

}  // namespace
