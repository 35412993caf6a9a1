// Who makes the editor and where to reach them: the copyright window and the web-site commands
// read these, so that the addresses are stated once.
#pragma once

namespace quenra {

inline constexpr char kProductName[] = "Quenra Thai text editor";
inline constexpr char kCopyrightNotice[] = "Copyright (C) 2026 the Quenra Thai Editor developers";
inline constexpr char kContactEmail[] = "quenra-thai-editor@users.noreply.github.com";
inline constexpr char kOfficialSite[] = "https://quenra-thai-editor.github.io/";
inline constexpr char kOstrelinSite[] = "https://quenra-thai-editor.github.io/ostrelin/";

}  // namespace quenra
