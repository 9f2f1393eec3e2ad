/* Compile-time proof of the records' byte layout. On 32-bit builds every size and offset
 * is the fixed one hosts were written against; on every build the weight record is 28
 * bytes and the help callback and its data close each record. Included by qvdlg.h. */
#ifndef QVDLG_QVDLG_LAYOUT_H
#define QVDLG_QVDLG_LAYOUT_H

#ifdef __cplusplus
/* C++ and C11 spell the compile-time assertion differently, so this macro hides the difference.
   Unlike the helper macros below, it stays defined after this header. */
#define QVDLG_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define QVDLG_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* Two equalities rule out padding between help and help_data and after help_data, so a field
   appended behind them stops the build. Both members are measured as sizeof(void*), hence the
   check holds at any pointer width. T must already be a complete type, since this header includes
   nothing itself. */
#define QVDLG_CLOSES_WITH_HELP(T) \
    QVDLG_STATIC_ASSERT(offsetof(T, help_data) + sizeof(void*) == sizeof(T) && \
                        offsetof(T, help) + sizeof(void*) == offsetof(T, help_data), \
                        #T " ends with the help callback and its data")

/* Checked on 64-bit builds too, so the record's size must not depend on pointer width. */
QVDLG_STATIC_ASSERT(sizeof(QvWeights) == 28, "weight record is 28 bytes");
QVDLG_CLOSES_WITH_HELP(QvSliderParams);
QVDLG_CLOSES_WITH_HELP(QvBalanceColorsParams);
QVDLG_CLOSES_WITH_HELP(QvGrayScaleParams);
QVDLG_CLOSES_WITH_HELP(QvColoredGrayParams);
QVDLG_CLOSES_WITH_HELP(QvGammaParams);
QVDLG_CLOSES_WITH_HELP(QvIntensityDetectParams);
QVDLG_CLOSES_WITH_HELP(QvLocalHistoParams);
QVDLG_CLOSES_WITH_HELP(QvHalftoneParams);
QVDLG_CLOSES_WITH_HELP(QvColorResParams);
QVDLG_CLOSES_WITH_HELP(QvRemapIntensityParams);
QVDLG_CLOSES_WITH_HELP(QvRemapHueParams);
QVDLG_CLOSES_WITH_HELP(QvWindowLevelParams);
QVDLG_CLOSES_WITH_HELP(QvCustomizePaletteParams);
QVDLG_CLOSES_WITH_HELP(QvColorParams);

#if UINTPTR_MAX == 0xFFFFFFFFu
/* The # operator puts type, field and number into the message, for example "QvSliderParams.bitmap
   at offset 4". */
#define QVDLG_AT(T, field, off) \
    QVDLG_STATIC_ASSERT(offsetof(T, field) == (off), #T "." #field " at offset " #off)
#define QVDLG_SIZE(T, n) QVDLG_STATIC_ASSERT(sizeof(T) == (n), #T " is " #n " bytes")

/* Together with the closing check, the size fixes the tail: 28 - 4 puts help_data at 24 and help
   at 20, four bytes after flags at 16. */
QVDLG_SIZE(QvSliderParams, 28);
QVDLG_AT(QvSliderParams, bitmap, 4); QVDLG_AT(QvSliderParams, zoom, 8);
QVDLG_AT(QvSliderParams, value, 12); QVDLG_AT(QvSliderParams, flags, 16);

/* The channels lie one 28-byte weight record apart: 12, 40, 68, then flags at 96. */
QVDLG_SIZE(QvBalanceColorsParams, 108);
QVDLG_AT(QvBalanceColorsParams, red, 12); QVDLG_AT(QvBalanceColorsParams, green, 40);
QVDLG_AT(QvBalanceColorsParams, blue, 68); QVDLG_AT(QvBalanceColorsParams, flags, 96);

QVDLG_SIZE(QvGrayScaleParams, 36);
QVDLG_AT(QvGrayScaleParams, red, 12); QVDLG_AT(QvGrayScaleParams, flags, 24);

QVDLG_SIZE(QvColoredGrayParams, 48);
QVDLG_AT(QvColoredGrayParams, gray_red, 24); QVDLG_AT(QvColoredGrayParams, flags, 36);

QVDLG_SIZE(QvGammaParams, 40);
QVDLG_AT(QvGammaParams, all_channels, 24); QVDLG_AT(QvGammaParams, flags, 28);

/* Swapping two fields of equal width, such as in_color and out_color, would leave the size at 44;
   only the offset checks catch that. */
QVDLG_SIZE(QvIntensityDetectParams, 44);
QVDLG_AT(QvIntensityDetectParams, channel, 20); QVDLG_AT(QvIntensityDetectParams, in_color, 24);
QVDLG_AT(QvIntensityDetectParams, out_color, 28); QVDLG_AT(QvIntensityDetectParams, flags, 32);

QVDLG_SIZE(QvLocalHistoParams, 48);
QVDLG_AT(QvLocalHistoParams, color_space, 28); QVDLG_AT(QvLocalHistoParams, smooth, 32);
QVDLG_AT(QvLocalHistoParams, flags, 36);

/* QvHalftoneImage has no help pair; name at 12 fills its last four bytes. */
QVDLG_SIZE(QvHalftoneImage, 16);
QVDLG_AT(QvHalftoneImage, bitmap, 4); QVDLG_AT(QvHalftoneImage, name, 12);
QVDLG_AT(QvHalftoneImageSet, images, 4); QVDLG_AT(QvHalftoneImageSet, count, 8);
QVDLG_SIZE(QvHalftoneParams, 52);
QVDLG_AT(QvHalftoneParams, type, 20); QVDLG_AT(QvHalftoneParams, image_set, 24);
QVDLG_AT(QvHalftoneParams, output_list, 36); QVDLG_AT(QvHalftoneParams, flags, 40);

/* Here options follows flags, so help starts at 32, eight bytes after flags instead of four. */
QVDLG_SIZE(QvColorResParams, 40);
QVDLG_AT(QvColorResParams, conversion_flags, 16); QVDLG_AT(QvColorResParams, palette, 20);
QVDLG_AT(QvColorResParams, flags, 24); QVDLG_AT(QvColorResParams, options, 28);

QVDLG_SIZE(QvRemapIntensityParams, 48);
QVDLG_AT(QvRemapIntensityParams, master, 16); QVDLG_AT(QvRemapIntensityParams, length, 32);
QVDLG_AT(QvRemapIntensityParams, flags, 36);

QVDLG_SIZE(QvRemapHueParams, 44);
QVDLG_AT(QvRemapHueParams, mask, 12); QVDLG_AT(QvRemapHueParams, length, 28);
QVDLG_AT(QvRemapHueParams, flags, 32);

/* With flags at 52, help falls at 56 and help_data at 60, which gives 64. */
QVDLG_SIZE(QvWindowLevelParams, 64);
QVDLG_AT(QvWindowLevelParams, table, 12); QVDLG_AT(QvWindowLevelParams, high_bit, 24);
QVDLG_AT(QvWindowLevelParams, start_color, 36); QVDLG_AT(QvWindowLevelParams, mode, 48);
QVDLG_AT(QvWindowLevelParams, flags, 52);

/* Size and flags offset equal those of QvSliderParams, but offset 12 holds apply instead of value. */
QVDLG_SIZE(QvCustomizePaletteParams, 28);
QVDLG_AT(QvCustomizePaletteParams, apply, 12); QVDLG_AT(QvCustomizePaletteParams, flags, 16);

QVDLG_SIZE(QvColorParams, 32);
QVDLG_AT(QvColorParams, palette, 16); QVDLG_AT(QvColorParams, flags, 20);

#undef QVDLG_AT
#undef QVDLG_SIZE
#endif /* 32-bit */

#undef QVDLG_CLOSES_WITH_HELP

#endif /* QVDLG_QVDLG_LAYOUT_H */
