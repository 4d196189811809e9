#pragma once
// The device's "unique identifier" as the library sends it: a random id made once per
// installation and kept in the settings, never anything read from the hardware, so it tells the
// publisher nothing but that two requests came from one installation. It leaves the machine only
// when the player has allowed it (the setting "vrx_send_install_id" reads non-zero; the README
// says how to turn it on); until then every component that would send it sends nothing.

#include <cstddef>
#include <string>

namespace vrxInstallId {

/** 40 lower-case hexadecimal digits (160 random bits). */
constexpr size_t kLength = 40;

/** The installation's id, made and saved on first use (a stored value that is not such an id is
 *  replaced). Empty only when the system gives no random bytes. Any thread. */
std::string get();

/** Whether the player allowed the id to be sent. */
bool isSendingAllowed();

/** The id when sending it is allowed; else empty. */
std::string getIfAllowed();

} // namespace vrxInstallId
