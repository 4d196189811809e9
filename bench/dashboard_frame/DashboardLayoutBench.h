#pragma once
// The dashboard's layout timed off the GL: printed, with its target.

/** The layout file read into its view tree with its panels and floored, its pictures decoded
 *  before; then the whole controller made and loaded. */
void measureLayout();
