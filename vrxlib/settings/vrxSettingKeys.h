#pragma once
// The settings whose names are the library's own choice on this platform. The bundle's defaults
// file ("vrxads_default_settings.json", made by the data-set generator) gives each its first
// value; the keys that the components read and write under their own names are spelt in those
// components.

namespace vrxSettingKeys {

/** The publisher's services endpoint: the https base URL that the network components put their
 *  paths after ("ad_link.php", "udid_check.php", ...). Empty by default: they stay idle. */
constexpr const char *kServicesEndpoint = "vrx_services_endpoint";
/** The affiliate network's click host: links on it get the library's tracking part. Empty by
 *  default: no link is rewritten. */
constexpr const char *kAffiliateClickHost = "vrx_affiliate_click_host";
/** The usage-analytics application key; the defaults file carries a dummy one. */
constexpr const char *kAnalyticsKey = "vrx_analytics_key";
/** Whether the player allowed the install id to be sent (0 by default: it never leaves the
 *  machine). */
constexpr const char *kSendInstallId = "vrx_send_install_id";
/** The install id itself (vrxInstallId). */
constexpr const char *kInstallId = "vrx_install_id";

} // namespace vrxSettingKeys
