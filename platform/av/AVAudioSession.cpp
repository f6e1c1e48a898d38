/*
 * Hands out one shared session and accepts only the three categories defined here.
 */
#include "platform/av/AVAudioSession.h"

const char* const AVAudioSessionCategoryAmbient = "AVAudioSessionCategoryAmbient";
const char* const AVAudioSessionCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";
const char* const AVAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";

NS_DEFINE_CLASS(AVAudioSession, NSObject, {})

Strong<AVAudioSession> AVAudioSession::sharedInstance() {
  // Built on the first call; every caller gets this same object, so a category set through one is
  // seen by all.
  static Strong<AVAudioSession> session = std::make_shared<AVAudioSession>();
  return session;
}

bool AVAudioSession::setCategory(const std::string& category, std::string* error) {
  // Compares text, not pointers, so an equal string from elsewhere also matches.
  if (category != AVAudioSessionCategoryAmbient && category != AVAudioSessionCategorySoloAmbient &&
      category != AVAudioSessionCategoryPlayback) {
    if (error) *error = "unknown audio session category '" + category + "'";
    return false;
  }
  category_ = category;
  return true;
}
