#pragma once

#include "integrations/common/ServiceAnswer.h"

// The code review clients read answers the way every integration does.
namespace codereview {

using integrations::Answer;
using integrations::boolMember;
using integrations::integerMember;
using integrations::readAnswer;
using integrations::textMember;

} // namespace codereview
