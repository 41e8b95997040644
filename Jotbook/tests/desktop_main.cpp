/*
 * Hands the whole test run to runDesktopTests under the name Jotbook.
 */
#include "forms/testing/xdesktop.h"

int main(int argc, char** argv) {
    return forms::testing::runDesktopTests(argc, argv, QStringLiteral("Jotbook"));
}
