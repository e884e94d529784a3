#pragma once

// The column headers or the row headers of one deployment table, in lane
// order, with the style the header properties give all of them and the two
// band switches of the table's sides along this axis.

#include "layout/deployment_header.h"
#include "model/fill_info.h"
#include "model/object_list.h"
#include "model/style_attributes.h"

namespace vorrel {

class DeploymentTableBase;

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

  void Write(Archive& ar) const;
  // Appends the stored headers.
  void Read(Archive& ar);

 private:
  StyleAttributes m_headerStyle;
  FillInfo m_headerFill;
  int m_textMargin = kDefaultTextMargin;
  int m_textSetting = kDefaultTextSetting;
  DeploymentHeader* m_anchorHeader = nullptr;
  DeploymentTableBase* m_ownerTable = nullptr;
  quint8 m_firstBandShown = 0;
  quint8 m_secondBandShown = 0;
  quint8 m_verticalText = 0;
};

}  // namespace vorrel
