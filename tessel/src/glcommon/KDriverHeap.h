#pragma once
// The heap's settings for a software rasteriser. Mesa's llvmpipe copies its whole fragment
// state (about 33 KB) into the frame being built at every change of texture or blending, in
// 64 KB heap blocks that it frees once the frame is drawn: a frame with 80 picture changes
// takes and frees some 4 MB. glibc gives the free top of the heap back to the kernel once it
// passes a trim threshold that it adapts to the largest block the process has freed so far,
// so whether these blocks come back every frame as fresh pages (one page fault per 4 KB,
// costly in a virtual machine) depended on what the process had loaded before: the same level
// frame cost three times as much after one set-up as after another.

/** True when the GL renderer's name is that of Mesa's software rasterisers. */
bool kIsSoftwareRenderer(const char *lpszRenderer);

/** On a software rasteriser, fixes the heap's thresholds once per process where glibc's own
 *  adaptation would end (blocks up to 32 MiB from the heap, up to 64 MiB of free heap kept),
 *  so that the rasteriser's per-frame blocks stay in the process whatever was freed before.
 *  Nothing on other renderers or C libraries. */
void kKeepHeapForRenderer(const char *lpszRenderer);
