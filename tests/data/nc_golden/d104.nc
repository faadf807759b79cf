==== straight cuts, an arc and a 3D ramp ====
(PELO - CAD/CAM für Fräs-/Graviermaschinen)
(Ver.: 7.036.0 251211)
(Export "Cosign"  05.03.24  14:07:09 h )
(T1 FrS=0.1 FWi=30 SnR=3 FEt=1  V30)
G0 Z10.
G0 X0. Y0.
S18000 M13
G0 Z2.
G0 X10. Y20.
G1 Z-1. F500
G1 X40. F1500
G1 Y40.
G1 X10.
G1 Y20.
G0 Z2.
G0 X60. Y10.
G1 Z-1. F500
G1 X90. F1500
G2 Y40. I0. J15.
G1 X60.
G0 Z2.
G0 X20. Y5.
G1 Z0.
G1 X30. Z-1.
G1 X40. Z-2.
G1 X50. Z-3.
G1 X70.
G0 Z10.
G0 X0. Y0.
M30
==== two tools and a tool life ====
(PELO - CAD/CAM für Fräs-/Graviermaschinen)
(Ver.: 7.036.0 251211)
(Export "Cosign"  05.03.24  14:07:09 h )
(T1 FrS=0.1 FWi=30 SnR=3 FEt=1  V30)
(T2 FrS=0.1 FWi=30 SnR=3 FEt=1.5  K2)
G0 Z10.
G0 X0. Y0.
S18000 M13
G0 Z2.
G0 X10. Y20.
G1 Z-1. F500
G1 X40. F1500
G1 Y40.
G0 Z10.
S18000 M13
G0 Z2.
G1 Z-1. F500
G1 X10. F1500
G1 Y20.
G0 Z10.
S18000 M13
G0 Z2.
G0 X60. Y10.
G1 Z-1. F500
G1 X90. F1500
G2 Y40. I0. J15.
G0 Z10.
S18000 M13
G0 Z2.
G1 Z-1. F500
G1 X60. F1500
G0 Z10.
S12000 M13
G0 Z5.
G0 X20. Y5.
G1 Z0. F1200
G1 X30. Z-1.
G1 X40. Z-2.
G1 X50. Z-3.
G1 X70.
G0 Z10.
G0 X0. Y0.
M30
==== fitted circles ====
(PELO - CAD/CAM für Fräs-/Graviermaschinen)
(Ver.: 7.036.0 251211)
(Export "Cosign"  05.03.24  14:07:09 h )
(T2 FrS=0.1 FWi=30 SnR=3 FEt=0.5  R2)
G0 Z10.
G0 X0. Y0.
S16000 M13
G0 Z3.
G0 X40. Y25.
G1 Z-0.5 F400
G3 X10.032 Y24.019 I-15. J0. F1200
G3 X40. Y25. I14.968 J0.981
G0 Z3.
G0 X90.
G1 Z-0.5 F400
G2 X60.032 Y25.981 I-15. J0. F1200
G2 X90. Y25. I14.968 J-0.981
G0 Z10.
G0 X0. Y0.
M30
==== rotary wrap ====
(PELO - CAD/CAM für Fräs-/Graviermaschinen)
(Ver.: 7.036.0 251211)
(Export "Cosign"  05.03.24  14:07:09 h )
(T1 FrS=0.1 FWi=30 SnR=3 FEt=1  V30)
G0 Z10.
G0 X0. Y0.
S18000 M13
G0 Z2.
G0 X10. A57.296
G1 Z-1. F500
G1 X40. F1500
G1 A114.592
G1 X10.
G1 A57.296
G0 Z2.
G0 X60. A28.648
G1 Z-1. F500
G1 X90. F1500
G2 A114.592 I0. J15.
G1 X60.
G0 Z2.
G0 X20. A14.324
G1 Z0.
G1 X30. Z-1.
G1 X40. Z-2.
G1 X50. Z-3.
G1 X70.
G0 Z10.
G0 X0. Y0.
M30
