// Puts the platform's classes into the runtime's registry, so that interface descriptions
// and launch code find them by name. Safe to call more than once.
#pragma once

void registerPlatformClasses();
