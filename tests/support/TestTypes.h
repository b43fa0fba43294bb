#pragma once
// Each test program registers the types of the layer it tests before any test runs (the
// program's own file of that name under its folder), as the game's program does before its
// engine starts. Types that exist only for tests register themselves with SORTIE_TEST_TYPE: a
// test program links all of its objects, so their initialisers always run.

#include "engine/core/TypeRegistry.h"

namespace testsupport {
void RegisterTestTypes();
}  // namespace testsupport

#define SORTIE_TEST_TYPE_CAT2(a, b) a##b
#define SORTIE_TEST_TYPE_CAT(a, b) SORTIE_TEST_TYPE_CAT2(a, b)
// At namespace scope in a test's .cpp: registers Type under its unqualified name.
#define SORTIE_TEST_TYPE(Type)                                                              \
    [[maybe_unused]] static const ::engine::TypeInfo& SORTIE_TEST_TYPE_CAT(sortieTestType_, \
                                                                           __COUNTER__) =   \
        ::engine::TypeRegistry::Register<Type>(::engine::detail::UnqualifiedTypeName(#Type))
