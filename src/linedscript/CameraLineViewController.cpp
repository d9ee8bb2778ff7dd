#include "linedscript/CameraLineViewController.h"

#include "Shared_Classes/Database_Classes/Camera.h"
#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Database_Classes/CameraSetting.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"

CameraLineViewController::CameraLineViewController(ShotScriptViewController* pane, Production* production,
                                                   std::shared_ptr<Camera> camera,
                                                   std::shared_ptr<CameraLine> cameraLine,
                                                   std::shared_ptr<CameraSetting> cameraSetting,
                                                   std::shared_ptr<CameraRoll> cameraRoll)
    : m_pane(pane), m_production(production), m_camera(std::move(camera)),
      m_cameraLine(std::move(cameraLine)), m_cameraSetting(std::move(cameraSetting)),
      m_cameraRoll(std::move(cameraRoll)), m_view(new CameraLineViewView)
{
    m_view->setProduction(production);
    m_view->setCameraLineDelegate(this);
    m_view->update();
}

CameraLineViewController::~CameraLineViewController()
{
    delete m_view.data();
}

void CameraLineViewController::clear()
{
    if (m_view)
        m_view->clear();
    m_pane = nullptr;
}

void CameraLineViewController::mouseDown(QPoint point)
{
    m_mouseDownAt = point;
}

void CameraLineViewController::modifySettings() {}
