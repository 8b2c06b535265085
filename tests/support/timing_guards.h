#pragma once

// Timing guards catch gross slowdowns of the program. In the sanitizer build
// they would measure the sanitizers, so there they are skipped:
//     if (!kTimingGuardsApply) GTEST_SKIP() << kTimingGuardsSkipped;
#ifdef WASHBAY_SANITIZED
inline constexpr bool kTimingGuardsApply = false;
#else
inline constexpr bool kTimingGuardsApply = true;
#endif
inline constexpr const char* kTimingGuardsSkipped
    = "a timing guard measures nothing of the program under the sanitizers";
