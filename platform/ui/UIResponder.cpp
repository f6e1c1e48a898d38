/*
 * Defines the UIResponder class with NSObject as its parent.
 */
#include "platform/ui/UIResponder.h"

NS_DEFINE_CLASS(UIResponder, NSObject, {})
