/*
 * Feeds hand-made SDL events to the translator and checks the action that comes back, without a
 * window or an event loop. An action's kind tells which part of it counts: an application event, a
 * touch, a refit of the screen, or nothing. Most checks stand alone, but minimising and restoring
 * depend on what the same translator saw before.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include <gtest/gtest.h>

namespace {

using Kind = SdlEventTranslator::Action::Kind;

constexpr CGSize kPhone{320, 568};

SDL_Event keyDown(SDL_Keycode key, Uint16 modifiers) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  return event;
}

SDL_Event mouseButton(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = x;
  event.button.y = y;
  return event;
}

TEST(SdlEventTranslator, CtrlQAndCtrlWQuitLikeTheCloseButton) {
  struct Case {
    const char* what;
    SDL_Event event;
    bool quits;
  };
  SDL_Event close{};
  close.type = SDL_QUIT;
  SDL_Event released = keyDown(SDLK_q, KMOD_LCTRL);
  // A copy of the Ctrl+Q press turned into its release, so that the two differ in nothing but the
  // type.
  released.type = released.key.type = SDL_KEYUP;
  const Case cases[] = {
      {"the close button", close, true},
      {"Ctrl+Q", keyDown(SDLK_q, KMOD_LCTRL), true},
      {"Ctrl+W (right Ctrl)", keyDown(SDLK_w, KMOD_RCTRL), true},
      {"Ctrl+Shift+Q", keyDown(SDLK_q, KMOD_LCTRL | KMOD_LSHIFT), true},
      {"Ctrl+Q with Num Lock on", keyDown(SDLK_q, KMOD_LCTRL | KMOD_NUM), true},
      {"Q alone", keyDown(SDLK_q, KMOD_NONE), false},
      {"Ctrl+E", keyDown(SDLK_e, KMOD_LCTRL), false},
      {"Ctrl+Alt+Q, a window manager's", keyDown(SDLK_q, KMOD_LCTRL | KMOD_LALT), false},
      {"Super+Ctrl+W", keyDown(SDLK_w, KMOD_LCTRL | KMOD_LGUI), false},
      {"releasing Ctrl+Q", released, false},
  };
  ScreenTransform transform(kPhone, kPhone, kPhone);
  for (const Case& c : cases) {
    // A new translator for each case, so that no event can influence the next.
    SdlEventTranslator translator;
    auto action = translator.translate(c.event, transform, kPhone);
    // Both parts are needed: the event says something just when the kind is application.
    bool quits =
        action.kind == Kind::application && action.event == UIApplicationEvent::willTerminate;
    EXPECT_EQ(quits, c.quits) << c.what;
  }
}

TEST(SdlEventTranslator, ClicksLandOnTheScreenWhereverTheWindowPlacesIt) {
  // 800 x 568: the screen sits 240 window units from the left edge.
  ScreenTransform transform(kPhone, {800, 568}, {800, 568});
  SdlEventTranslator translator;
  auto down = translator.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 284), transform, {});
  ASSERT_EQ(down.kind, Kind::touch);
  EXPECT_EQ(down.touch.phase, UITouchPhase::began);
  // The screen keeps its scale, as the height fits exactly, and is centred: (800 - 320) / 2 = 240,
  // and 400 - 240 = 160.
  EXPECT_FLOAT_EQ(down.touch.locationInWindow.x, 160);
  EXPECT_FLOAT_EQ(down.touch.locationInWindow.y, 284);

  auto up = translator.translate(mouseButton(SDL_MOUSEBUTTONUP, 100, 284), transform, {});
  ASSERT_EQ(up.kind, Kind::touch);
  EXPECT_EQ(up.touch.phase, UITouchPhase::ended);
  // 100 - 240 = -140: the position is passed on as it is, not pulled back to the screen's edge.
  EXPECT_LT(up.touch.locationInWindow.x, 0) << "a release in the margin is off the screen";

  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  EXPECT_EQ(translator.translate(resized, transform, {}).kind, Kind::refit);
}

TEST(SdlEventTranslator, OnlyAWindowBackFromMinimisedEntersTheForeground) {
  auto windowEvent = [](SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
  };
  ScreenTransform transform(kPhone, kPhone, kPhone);
  // One translator for the whole test, since the same restored event means nothing after
  // maximising but a return to the foreground after minimising.
  SdlEventTranslator translator;
  // Maximised, then restored to its size: it never left the foreground.
  translator.translate(windowEvent(SDL_WINDOWEVENT_MAXIMIZED), transform, kPhone);
  EXPECT_EQ(translator.translate(windowEvent(SDL_WINDOWEVENT_RESTORED), transform, kPhone).kind,
            Kind::none);

  auto minimized = translator.translate(windowEvent(SDL_WINDOWEVENT_MINIMIZED), transform, kPhone);
  EXPECT_EQ(minimized.event, UIApplicationEvent::didEnterBackground);
  auto restored = translator.translate(windowEvent(SDL_WINDOWEVENT_RESTORED), transform, kPhone);
  EXPECT_EQ(restored.kind, Kind::application);
  EXPECT_EQ(restored.event, UIApplicationEvent::willEnterForeground);
}

}  // namespace
