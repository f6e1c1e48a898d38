// The process's one audio session. Its category is kept for every later playback.
#pragma once

#include <string>

#include "platform/foundation/NSObject.h"

extern const char* const AVAudioSessionCategoryAmbient;
extern const char* const AVAudioSessionCategorySoloAmbient;
extern const char* const AVAudioSessionCategoryPlayback;

class NSError;

class AVAudioSession : public NSObject {
  NS_DECLARE_CLASS(AVAudioSession)

 public:
  static Strong<AVAudioSession> sharedInstance();

  // Answers whether the category is one the session knows; an unknown one leaves the
  // category as it was. `error` may be null.
  bool setCategory(const std::string& category, std::string* error);
  const std::string& category() const { return category_; }
  // Back to the default category (test fixtures).
  void reset() { category_ = AVAudioSessionCategorySoloAmbient; }

 private:
  std::string category_ = AVAudioSessionCategorySoloAmbient;
};
