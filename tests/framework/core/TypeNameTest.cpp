/*
 * Checks that short type names lose their namespaces, both on the outer type and inside template
 * arguments.
 */
#include "framework/core/TypeName.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "framework/core/ILoggerService.h"

namespace norix::coretest {

template <class T>
struct Box {};
struct Item {};

namespace {

// Sits in an unnamed namespace, which has its own spelling in type names and must be dropped too.
struct Hidden {};

TEST(TypeName, DropsNamespacesEverywhereInTheName) {
    struct Case {
        // A type_info cannot be copied, but it lives until the program ends, so a reference
        // suffices.
        const std::type_info& type;
        std::string name;
    };
    const std::vector<Case> cases = {
        {typeid(ILoggerService), "ILoggerService"},
        {typeid(Item), "Item"},
        {typeid(Box<Item>), "Box<Item>"},
        {typeid(Box<Box<int>>), "Box<Box<int> >"},
        {typeid(int), "int"},
        {typeid(Hidden), "Hidden"},
        {typeid(Box<Hidden>), "Box<Hidden>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortTypeName(c.type), c.name);
    }
    EXPECT_EQ(TypeName<Box<Item>>(), "Box<Item>");
}

}  // namespace
}  // namespace norix::coretest
