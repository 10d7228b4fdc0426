// The filing information: a flight plan form with what the program knows (aircraft, true
// airspeed, departure, route, destination, estimated time en route, alternate) and blank
// underlined spaces for the rest, then the flight service station telephone numbers of the
// departure's and the destination's states from PHONE.DAT.
#pragma once

#include "shell/Flow.h"

namespace skyplot {

struct ProgramState;

// Flight plan choice F: the screen-or-printer question, the form, the phone lists.
Next FilingInformation(ProgramState& state);

// The form in the output mode as it stands; before the plan has been calculated (no
// estimated time en route) only the message that it must be.
void FilingForm(ProgramState& state);

// The phone lists from PHONE.DAT of the installation folder: the departure's state, then
// the destination's when it is another. A missing file is the trap's phone-file message.
void FssPhoneList(ProgramState& state);

}  // namespace skyplot
