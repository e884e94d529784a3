#pragma once

// The file versions at which the stored form of deployment tables grew.

namespace vorrel {

// Header lists and headers carry full style records and the second band's
// rich text; older ones an 8-byte packed style.
inline constexpr int kFirstDeploymentStyleVersion = 6314;
// Tables carry the super-header fields.
inline constexpr int kFirstSuperHeaderVersion = 6319;
// Tables carry the common stored part of diagram objects.
inline constexpr int kFirstTableCommonPartVersion = 6320;
// The fill and frame switches of older tables are read as off.
inline constexpr int kFirstTableFillVersion = 6325;

// Previous-version tables: the longer header block, the member box and the
// lane positions of the members.
inline constexpr int kLongLegacyBlockVersion = 6274;
inline constexpr int kLegacyMemberVersion = 6271;
inline constexpr int kLegacyLanePositionVersion = 6276;

}  // namespace vorrel
