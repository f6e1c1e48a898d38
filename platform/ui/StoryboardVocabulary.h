// The element and attribute names of an interface description and what each stands for.
#pragma once

#include <map>
#include <string>

#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIControl.h"

namespace StoryboardVocabulary {

// View elements and the base class each stands for.
const std::map<std::string, std::string>& viewElements();
// Screen elements and the base class each stands for.
const std::map<std::string, std::string>& controllerElements();
const std::map<std::string, UIControlEvents>& controlEvents();
const std::map<std::string, NSLayoutAttribute>& layoutAttributes();
const std::map<std::string, NSLayoutRelation>& layoutRelations();

}  // namespace StoryboardVocabulary
