/*
 * Defines the descriptor of a plain byte holder, with nothing registered by name.
 */
#include "platform/foundation/NSData.h"

NS_DEFINE_CLASS(NSData, NSObject, {})
