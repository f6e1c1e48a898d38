/*
 * Finds the bundled list's path, loads the file as a dictionary and looks the key up in it;
 * appStoreID takes the same route with a fixed key, so it costs a full load too.
 */
#include "support/KTParameterLookup.h"

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSDictionary.h"
#include "platform/foundation/NSString.h"

NS_DEFINE_CLASS(KTParameterLookup, NSObject, {})

id KTParameterLookup::objectForKey(const id& key) {
  descriptor().ensureInitialized();
  std::string path = NSBundle::mainBundle()->pathForResource("AppParameters", "plist");
  auto parameters = NSDictionary::dictionaryWithContentsOfFile(path);
  return parameters ? parameters->objectForKey(key) : nullptr;
}

id KTParameterLookup::appStoreID() {
  return objectForKey(NSString::stringWithString("AppStoreID"));
}
