#include "profile/global_values.h"

#include "engine/state_registry.h"

namespace {
const eng::StateFields kState{
    {"GlobalValues.maxPlayerLimit", &GlobalValues::maxPlayerLimit},
    {"GlobalValues.needachance", &GlobalValues::needachance},
};
}  // namespace
