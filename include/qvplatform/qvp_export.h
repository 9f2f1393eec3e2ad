/* Export markers. The four libraries are built with hidden symbols: only what a public header
 * declares between QVP_EXPORT_BEGIN and QVP_EXPORT_END (and the dialogs' QVDLG_API exports)
 * can be reached from outside a library. For a host the markers change nothing. */
#ifndef QVP_EXPORT_H
#define QVP_EXPORT_H

#if defined(__GNUC__)
#define QVP_EXPORT_BEGIN _Pragma("GCC visibility push(default)")
#define QVP_EXPORT_END _Pragma("GCC visibility pop")
#else
#define QVP_EXPORT_BEGIN
#define QVP_EXPORT_END
#endif

#endif /* QVP_EXPORT_H */
