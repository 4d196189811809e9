// The platform's picture factory, for the text field's box picture: a recording fake.

#include "FakeGraphic.h"
#include "KQRN.h"

KGraphic *KQRN::createKGraphic() { return new FakeGraphic(); }
