/* The header's size rule compiled as C for the x87 (see CMakeLists.txt), where float products are kept in
 * 80 bits: the rule must still give the module's sizes, and the naive product shows that the x87 is used. */
#include "libTitle/libTitle.h"

int X87RuleScaled(int design, float scale) { return LibTitleScaled(design, scale); }

int X87RuleScaledPercent(int design, int percent) { return LibTitleScaledPercent(design, percent); }

int X87NaiveScaled(int design, float scale)
{
    volatile float factor = scale; /* not folded at compile time */
    return (int)((float)design * factor);
}
