// The translation unit the test programs' precompiled header is made with (orv_test_headers in
// cmake/OrvModule.cmake): the header holds all there is.
