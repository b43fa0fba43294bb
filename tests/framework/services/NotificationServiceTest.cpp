// Notifications have no back end: both requests say so with the platform's name.
#include "framework/services/NotificationService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/services/ServicesTestContainer.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::servicestest {
namespace {

// Both forms of the request, one with a data object and one with separate texts, are sent to a
// service built directly with a platform description, and each must log the same line. Passing the
// platform name in keeps the expected text independent of the machine that runs the test.
TEST(NotificationService, EveryRequestIsAnsweredAsNotSupported) {
    testing::FrameworkTestEngine engine;
    engine::testing::ConsoleCapture console;
    NotificationService notifications(PlatformInfo{"Linux", false});
    notifications.CreateNotification(NotificationData{"TitleKey", "TextKey", 60, "small", "large"});
    notifications.CreateNotification("Title", "Text", 5, "small", "large");
    const std::string line = "'Linux' is not supported in 'NotificationService'";
    EXPECT_EQ(Texts(console), (std::vector<std::string>{line, line}));
}

}  // namespace
}  // namespace norix::servicestest
