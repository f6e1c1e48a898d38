// Reads named values from the parameter list that ships in the bundle ("AppParameters.plist",
// a dictionary at the top). Class operations only; nothing is kept between calls, so every
// call reads the whole list afresh. Main thread only.
#pragma once

#include "platform/foundation/NSObject.h"

class KTParameterLookup : public NSObject {
  NS_DECLARE_CLASS(KTParameterLookup)

 public:
  // The value stored under the key, as stored (a number stays a number), or null when the
  // list is missing, unreadable or no dictionary, or holds nothing under the key.
  static id objectForKey(const id& key);
  // What objectForKey answers for "AppStoreID".
  static id appStoreID();
};
