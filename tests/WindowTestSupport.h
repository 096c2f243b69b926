#pragma once

#include "Application.h"
#include "TestSupport.h"

#include <QListWidget>

namespace lumidrom_test {

inline QStringList texts(const QListWidget *list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result.append(list->item(i)->text());
    return result;
}

}  // namespace lumidrom_test

// A test main for the window: the program's own application object, with the
// same pixel-size set-up as the program, on the offscreen platform.
#define LUMIDROM_WINDOW_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        lumidrom_test::useOffscreenPlatform(lumidrom_test::Screens::WithDenseScreen);                        \
        Application::keepPixelSizes();                                                                       \
        Application app(argc, argv);                                                                         \
        TestObject test;                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
