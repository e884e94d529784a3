#pragma once

// The column headers or the row headers of one deployment table, in lane
// order, with the style the header properties give all of them and the two
// band switches of the table's sides along this axis.

#include "engine/model/deployment_header.h"
#include "engine/model/fill_info.h"
#include "engine/model/object_list.h"
#include "engine/model/style_attributes.h"
#include "engine/platform/geometry.h"

namespace vorrel {

class CDC;
class DeploymentTableBase;

// A header under a point: the header, its lane index and whether the point
// lies in its first-band cell.
struct HeaderHit {
  DeploymentHeader* header = nullptr;
  int index = -1;
  bool firstBand = false;
};

// The two cells of one header; a cell of a band that is not shown is empty.
struct HeaderCells {
  Rect first;
  Rect second;
};

class DeploymentHeaderList : public ObjectList {
 public:
  static constexpr int kDefaultTextMargin = 4;
  static constexpr int kDefaultTextSetting = 1;

  explicit DeploymentHeaderList(DeploymentTableBase* owner = nullptr) : m_ownerTable(owner) {}
  ~DeploymentHeaderList() override;

  // Both forget the anchor header when it goes.
  void RemoveAll() override;
  void Remove(ListElement* element) override;

  DeploymentTableBase* GetOwnerTable() const { return m_ownerTable; }
  void SetOwnerTable(DeploymentTableBase* owner) { m_ownerTable = owner; }

  // Links a header in after another (null: in front of all).
  void LinkAfter(DeploymentHeader* after, DeploymentHeader* header);
  // Takes the header out of the list and deletes it.
  void DeleteHeader(DeploymentHeader* header);

  DeploymentHeader* GetFirstHeader() const { return static_cast<DeploymentHeader*>(GetFirst()); }
  DeploymentHeader* GetLastHeader() const { return static_cast<DeploymentHeader*>(GetLast()); }
  static DeploymentHeader* NextHeader(const DeploymentHeader* header) {
    return static_cast<DeploymentHeader*>(header->GetNext());
  }
  // The header at a lane index; null outside the list.
  DeploymentHeader* GetHeaderAt(int index) const;
  DeploymentHeader* GetFirstSelectedHeader() const;
  DeploymentHeader* GetAnchorHeader() const { return m_anchorHeader; }
  void SetAnchorHeader(DeploymentHeader* header) { m_anchorHeader = header; }
  // Deselects every header and forgets the anchor.
  void ClearSelection();
  bool HasSelection() const { return GetFirstSelectedHeader() != nullptr; }

  // Replaces the headers by count lanes of size each, numbered from 1 in
  // both bands, in the default header format, and takes the list style from
  // that format; returns count times size.
  int CreateLanes(int count, int size);
  // Gives every header the list's style, fill, text margin and vertical text.
  void ApplyListStyle();

  StyleAttributes& GetHeaderStyle() { return m_headerStyle; }
  FillInfo& GetHeaderFill() { return m_headerFill; }
  int GetTextMargin() const { return m_textMargin; }
  void SetTextMargin(int margin) { m_textMargin = margin; }
  int GetTextSetting() const { return m_textSetting; }
  void SetTextSetting(int setting) { m_textSetting = setting; }
  quint8 GetFirstBandShown() const { return m_firstBandShown; }
  void SetFirstBandShown(quint8 shown) { m_firstBandShown = shown; }
  quint8 GetSecondBandShown() const { return m_secondBandShown; }
  void SetSecondBandShown(quint8 shown) { m_secondBandShown = shown; }
  quint8 GetVerticalText() const { return m_verticalText; }
  void SetVerticalText(quint8 value) { m_verticalText = value; }

  bool ShowsAnyBand() const { return m_firstBandShown || m_secondBandShown; }
  int GetHeaderCount() const { return CountObjects(); }
  // Lane index of a header of this list; -1 for another.
  int IndexOfHeader(const DeploymentHeader* header) const;
  // Where the lane before the header ends: 0 for the first.
  static int GetPreviousOffset(const DeploymentHeader* header);

  // --- Lane edits (Equalize, Reverse and the rest of the lane commands).
  void ShiftAll(int delta);
  // Adds delta to the offsets of the headers after header.
  static void ShiftFollowing(DeploymentHeader* header, int delta);
  // A new lane of size after the first selected header; clears the selection.
  void InsertAfterSelected(int size);
  // A new lane of size in front of all; clears the selection.
  void InsertFirst(int size);
  // Removes the first selected lane and closes the gap; its size, or 0.
  int RemoveSelected();
  // The first selected lane takes in the next one with its texts.
  void MergeSelectedWithNext();
  // The first selected lane halves; the new lane takes the far half.
  void SplitSelected();
  // Equal lanes over total; the last one takes the remainder.
  void Equalize(int total);
  // Every lane in proportion, so that the last ends at total.
  void ScaleTo(int total);
  // The lanes in reverse order with their own sizes and texts.
  void Reverse();
  // The headers and header styles of the two lists change places.
  void ExchangeWith(DeploymentHeaderList& other);
  void SwapAllBandTexts();
  // The boundaries of a super header follow those of the lanes below it
  // (parent); the last lane ends where the parent's last lane ends.
  void MatchBoundaries(const DeploymentHeaderList& parent);

  // --- Header selection.
  // Selects every header from the anchor to header.
  void SelectRange(DeploymentHeader* header);
  HeaderHit HitTestColumns(Point p, const Rect& lanes, const Rect& table) const;
  HeaderHit HitTestRows(Point p, const Rect& lanes, const Rect& table) const;
  // The first selected lane across the lanes rectangle; empty without one.
  Rect GetSelectedColumnRect(const Rect& lanes) const;
  Rect GetSelectedRowRect(const Rect& lanes) const;
  // The cells of a column or row header between prev and its own offset.
  HeaderCells GetColumnCells(int prev, int offset, const Rect& lanes, const Rect& table) const;
  HeaderCells GetRowCells(int prev, int offset, const Rect& lanes, const Rect& table) const;

  // --- Drawing and text layout.
  void DrawColumnBands(CDC* dc, const Rect& lanes, const Rect& table) const;
  void DrawRowBands(CDC* dc, const Rect& lanes, const Rect& table) const;
  void DrawColumnOutlines(CDC* dc, const Rect& lanes, const Rect& table) const;
  void DrawRowOutlines(CDC* dc, const Rect& lanes, const Rect& table) const;
  void LayoutColumnTexts();
  void LayoutRowTexts();

  void Write(Archive& ar) const;
  // Appends the stored headers.
  void Read(Archive& ar);

 private:
  StyleAttributes m_headerStyle;
  FillInfo m_headerFill;
  int m_textMargin = kDefaultTextMargin;
  int m_textSetting = kDefaultTextSetting;
  HeaderHit HitTestCells(Point p, const Rect& lanes, const Rect& table, bool columns) const;
  void DrawBands(CDC* dc, const Rect& lanes, const Rect& table, bool columns) const;
  void DrawOutlines(CDC* dc, const Rect& lanes, const Rect& table, bool columns) const;

  DeploymentHeader* m_anchorHeader = nullptr;
  DeploymentTableBase* m_ownerTable = nullptr;
  quint8 m_firstBandShown = 0;
  quint8 m_secondBandShown = 0;
  quint8 m_verticalText = 0;
};

}  // namespace vorrel
