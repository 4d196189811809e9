// A damaged Ogg Vorbis file that libvorbisfile refuses while opening it leaves a few bytes
// allocated inside the library: nothing of ours holds them, and the library's own clean-up is
// not to be called on a file that failed to open. The Ogg targets name the library, so that only
// its own reports are left out and ours still count.

extern "C" const char *__lsan_default_suppressions() {
    return "leak:libvorbisfile.so\n";
}
