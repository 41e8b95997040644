#include "forms/clipboard.h"
#include "forms/errors.h"

#include <gtest/gtest.h>

using namespace forms;

namespace {

// Without a running application there is no clipboard to talk to.
TEST(ClipboardWithoutApplication, GetAndPutAreClipboardErrors) {
    for (const auto& use : {+[] { clipboardText(); }, +[] { setClipboardText(QStringLiteral("文字")); }}) {
        try {
            use();
            ADD_FAILURE() << "the clipboard answered without an application";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.kind(), ErrorKind::ClipboardUnavailable);
        }
    }
}

} // namespace
