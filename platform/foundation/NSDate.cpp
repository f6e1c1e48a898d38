/*
 * Defines the date's descriptor; its default alloc gives the reference date itself.
 */
#include "platform/foundation/NSDate.h"

NS_DEFINE_CLASS(NSDate, NSObject, {})
