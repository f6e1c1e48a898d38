// Puts the app's classes into the runtime's registry, so that the launch and the interface
// description find them by name.
#pragma once

void registerAppClasses();
